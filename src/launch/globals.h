// Start-up globals that other subsystems read.
#pragma once

constexpr int kPathSize = 1025;

enum class BootDevice { Unknown, Disc, MemoryCard, UsbMass, NetHost, HardDisk };

extern int startArgc;
extern char* startArgv[8];
extern char boot_path[kPathSize];   // the normalised start path
extern char PathfoldDir[kPathSize]; // the configuration directory, ending in its separator
extern BootDevice bootDevice;
extern char launcherMessage[kPathSize];  // the launcher's message line
extern int cnfCount;                // number of configuration files, from Menu_Pages at start-up

// Sets the automatic-launch countdown back to its full length from now
// (after a configuration file is loaded); the halted state stays as it is.
void launcherRestartCountdown();
// The power-off command arms the probe that runs 250 ms later.
void launcherArmPowerOffProbe(int delayMs);
