// Temporary bodies until the partition manager and the game information client land.
#include <cstdio>

#include "hdd/hdd_manager.h"
#include "hdd/hdl_info.h"
#include "launch/globals.h"

void hddManager() { std::snprintf(launcherMessage, kPathSize, "HddManager: not available yet"); }
int bindHdlInfo() { return -1; }
