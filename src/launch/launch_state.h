// The launch part of the console program's state: the launcher, the system
// menu's path, the console's region as read once, the disc's SYSTEM.CNF values
// and the information screens' row.
#pragma once
#include "core/globals.h"
#include "core/state_part.h"
#include "launch/launcher_state.h"
#include "launch/region.h"

struct LaunchState {
  LauncherState launcher{};
  char osdsysPath[32] = {};
  bool regionRead = false;
  ConsoleRegion region{};
  // The values of the last readSystemCnf ("???" when the disc had none).
  char discBoot[kPathSize] = {};
  char discBoot2[kPathSize] = {};
  char discVer[10] = {};
  int infoRow = 0;  // the information screen's next row
};

inline LaunchState& launchState() { return currentPart<LaunchState>(); }
inline LauncherState& launcher() { return launchState().launcher; }
