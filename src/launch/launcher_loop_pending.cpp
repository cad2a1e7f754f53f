// Temporary bodies until the launcher loop lands.
#include "launch/globals.h"

void launcherArmPowerOffProbe(int) {}
void launcherRestartCountdown() {}
