// The launch dispatcher: a path or an internal command in, a started program,
// a system program or one of the program's own tools out. Results that stay
// in this program go to the launcher's message line.
#pragma once
#include "core/globals.h"

// Runs a launch path or command ("mc:/BOOT/X.ELF", "MISC/FileBrowser" ...).
// Returns unless another program was started. An empty command does nothing.
void launchPath(const char* command);

// Releases the screen, pads, keyboard and clock before another program takes
// over (the settings record is part of the program's state and goes with it).
void prepareLaunch();

// Starts a program on a memory card (a system program's path) through the
// kernel's module loader: the ROM's card drivers first, then the program.
// Returns only when it could not be started.
void startCardProgram(const char* path);

// Starts the ELF through the loader stage, with partition "hdd0:NAME" for a
// "pfs0:" path (or ""). Returns only when the partition cannot be mounted,
// with that negative result.
int startElf(const char* elfPath, const char* partition);

// The system menu on the memory card (osdsysPath in the launch part of the
// program's state), built at start-up by buildOsdsysPath.
void buildOsdsysPath();
