// The configuration's part of the console program's state: the current main
// file and the texts of the loaded language file.
#pragma once
#include <cstdlib>

#include "config/locations.h"
#include "core/state_part.h"

struct ConfigState {
  ConfigState() = default;
  ConfigState(const ConfigState&) = delete;
  ConfigState& operator=(const ConfigState&) = delete;
  ~ConfigState() { std::free(langTextBlock); }

  // The number of the current main configuration file (0 at start-up) and its
  // name: "PATHFOLD.CNF" for 0, else "PATHFOLD%i.CNF".
  int cnfNumber = 0;
  char cnfFileName[kCnfNameSize] = "PATHFOLD.CNF";
  // Every text of the loaded language file, owned until the next load.
  char* langTextBlock = nullptr;
};

inline ConfigState& configState() { return currentPart<ConfigState>(); }
