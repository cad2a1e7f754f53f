// One pass of the launcher loop: disc status, timers, drawing, input, launching.
#pragma once

void launcherPass();

// Sets the automatic-launch countdown back to its full length from now
// (after a configuration file is loaded); the halted state stays as it is.
void launcherRestartCountdown();
// The power-off command arms the probe that runs 250 ms later.
void launcherArmPowerOffProbe(int delayMs);
