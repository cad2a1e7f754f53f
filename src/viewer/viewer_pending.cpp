// Temporary body until the picture viewer lands.
#include <cstdio>

#include "launch/globals.h"
#include "viewer/viewer.h"

void jpgViewer() { std::snprintf(launcherMessage, kPathSize, "JpgViewer: not available yet"); }
