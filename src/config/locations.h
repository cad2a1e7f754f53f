// Where configuration files live: the configuration directory (PathfoldDir,
// declared with the start-up globals), the current main file's number and name.
// The launch-directory device "VRW:/" is resolved by fs/vrw_path.h, and the
// configuration commands are launch/config_commands.h.
#pragma once

inline constexpr int kCnfNameSize = 32;

// The number of the current main configuration file (cnfNumber, 0 at start-up)
// and its name (cnfFileName: "PATHFOLD.CNF" for 0, else "PATHFOLD%i.CNF") are
// kept in the configuration's part of the program's state (config/config_state.h).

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

// Takes settings().CNF_Path as the configuration directory when it is set and
// can be prepared.
void applyCnfPath();
