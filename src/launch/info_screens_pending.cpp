// Temporary bodies until the information screens land.
#include <cstdio>

#include "launch/globals.h"
#include "launch/info_screens.h"

void showAbout() { std::snprintf(launcherMessage, kPathSize, "About: not available yet"); }
void showDebugInfo() { std::snprintf(launcherMessage, kPathSize, "Debug Info: not available yet"); }
void showFontSheet() { std::snprintf(launcherMessage, kPathSize, "ShowFont: not available yet"); }
