// Where configuration files live: the configuration directory (PathfoldDir,
// declared with the start-up globals), the current main file's number and name,
// the launch-directory device "VRW:/" and the configuration commands.
#pragma once

inline constexpr int kCnfNameSize = 32;

// Number of the current main configuration file (0 at start-up) and its name:
// "PATHFOLD.CNF" for 0, else "PATHFOLD%i.CNF".
extern int cnfNumber;
extern char cnfFileName[kCnfNameSize];

// Sets cnfFileName from cnfNumber.
void formCnfFileName();

// The first place of the main file `name`: the configuration directory
// followed by name, with ";1" on a disc. out holds 1025 bytes.
void mainFilePath(char* out, const char* name);
// Finds the main file `name` for loading: the configuration directory, the
// short name "PTHFOLD...", then "mc%d:/SYS-CONF/" of the configuration
// directory's card or the first formatted card (which then becomes the
// configuration directory). 1 with the path in out (1025 bytes), 0 when none.
int locateMainFile(char* out, const char* name);

// The numbers "Load CNF--" and "Load CNF++" go to among count files.
int previousCnfNumber(int number, int count);
int followingCnfNumber(int number, int count);

// True when path opens for reading (no path preparation).
bool fileExists(const char* path);

// Resolves a "VRW:/" path: the configuration directory, "pfs0:/FMCB/" on the
// "hdd0:__sysconf" partition (only when a disk answers), "mc0:/SYS-CONF/" and
// "mc1:/SYS-CONF/" (the card of the configuration directory first), in that
// order; the first existing file wins. out holds 1025 bytes.
// -1: not a "VRW:/" path (out = in); 1: found (out = the real path);
// 0: nothing found (out = in).
int resolveVrwPath(char* out, const char* in);
// The same search without loading the disk drivers: the partition is looked
// at only when they are loaded already.
int resolveVrwPathLoaded(char* out, const char* in);

// Takes Settings->CNF_Path as the configuration directory when it is set and
// can be prepared.
void applyCnfPath();

// The configuration commands: load the current, the previous or the next
// numbered main file and apply it; pick a new CNF path. Results go to the
// launcher's message line.
int reloadConfig();
int prevConfig();
int nextConfig();
void setCnfPath();
// The part of setCnfPath after the pick: chosen (null when nothing was picked)
// becomes CNF_Path, cut after its last "/", and is applied; the message line
// tells "Valid" or "Bogus".
void applyChosenCnfPath(const char* chosen);
