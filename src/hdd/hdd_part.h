// The hard disk part of the console program's state: the partition manager's
// table and whether the game information service is bound.
#pragma once
#include "core/state_part.h"
#include "hdd/hdd_manager.h"

struct HddPart {
  HddState hddState{};
  bool hdlBound = false;
};

inline HddPart& hddPart() { return currentPart<HddPart>(); }
inline HddState& hddState() { return hddPart().hddState; }
