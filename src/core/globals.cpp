// Start-up globals.
#include "core/globals.h"

int startArgc = 0;
char* startArgv[8] = {};
char boot_path[kPathSize] = {};
char PathfoldDir[kPathSize] = {};
BootDevice bootDevice = BootDevice::Unknown;
char launcherMessage[kPathSize] = {};
// Starts as one file until Menu_Pages is read at start-up.
int cnfCount = 1;
