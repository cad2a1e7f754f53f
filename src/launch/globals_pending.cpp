// Temporary body until the launcher loop lands.
#include "launch/globals.h"

void launcherRestartCountdown() {}
