// Temporary definitions until the start-up globals land.
#include "launch/globals.h"

char PathfoldDir[kPathSize] = {};
char launcherMessage[kPathSize] = {};
int cnfCount = 1;

void launcherRestartCountdown() {}
