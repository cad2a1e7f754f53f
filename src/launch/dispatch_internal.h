// Between the parts of the dispatcher.
#pragma once

// Step 2 of launchPath on an already resolved working path (kPathSize bytes,
// edited in place).
void dispatchWorkingPath(char* path);

// The last step for an ELF: check it when check is 2 (not yet), then start it
// or write the not-found / not-an-ELF message naming `shown`.
void launchCheckedElf(int check, const char* elfPath, const char* partition, const char* shown);

// "%s %s." with the path and "is Not Found".
void reportNotFound(const char* path);

// The PS2Net command: the network servers' drivers once; every call puts the
// network status into the launcher's message line.
void startNetworkServers();

// The tools show SKIN_FILE instead of the launcher's skin.
void useNormalSkin();

// The commands that leave for a system program or a disc.
void runSystemMenu();
// The PS2Disc command; true when `path` now holds a path to dispatch again.
bool runDiscCommand(char* path);

// An internal command's number (CMD_*) when path names one of those handled
// by the command table, else -1; and running it.
int internalCommandOf(const char* path);
void runInternalCommand(int cmd);
