// A disc's SYSTEM.CNF: what the disc command starts.
#pragma once
#include "core/disc.h"

// Reads the disc's SYSTEM.CNF: DISC_KIND_PS2 with a BOOT2, DISC_KIND_PS1 with a
// BOOT or a known PlayStation disc without one, else DISC_KIND_NONE. The
// values found (discBoot, discBoot2, discVer; "???" when the disc had none)
// stay in the launch part of the program's state.
int readSystemCnf();
