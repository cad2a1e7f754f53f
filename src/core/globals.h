// Start-up values that other subsystems read, and the launcher's message line.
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
