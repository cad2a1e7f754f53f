// The file layer's part of the console program's state: the partition mount
// slots and the virtual cards on them, the partition list, and what the
// browser and the listers share.
#pragma once
#include <cstdint>

#include "core/state_part.h"
#include "fs/partitions.h"

struct FsState {
  PfsSlot pfsSlots[kPfsSlots] = {{"", -1}, {"", -1}, {"", -1}, {"", -1}};
  int32_t pfsMostRecent = -1;  // the most recently used slot, -1 when none
  // "hdd0:__sysconf" was mounted on "pfs0:" outside the slots (for a "VRW:/"
  // path) and has not been let go of since.
  bool sysconfOnFirstPoint = false;
  VmcUnit vmcUnits[2] = {{0, -1}, {0, -1}};
  // The PFS main partitions of "hdd0:" in disk order; a count of 0 means "not read yet".
  char partitionNames[kMaxPartitions][256] = {};
  int partitionCount = 0;

  // The browser's view: ShowMode 0 Filename, 1 Filename + Details, 2 Game Title
  // + Details; SortMode 0 none, 1 Filename, 2 Game Title, 3 Timestamp.
  int ShowMode = 1;
  int SortMode = 1;
  // Set by the listers; both cleared when a listing begins.
  bool listingSizesValid = false;
  bool listingTimesValid = false;
  // The browser's free-space display; a listing of the root or "hdd0:/" turns it off.
  bool freeSpaceShown = false;
  // USB units: massUnits[i] is '0'+i when unit i answered, else 0. How many
  // units to probe is the core's massUnitCount, set by the USB loader.
  char massUnits[10] = {};
  bool massFoundAny = false;
  uint64_t massLastProbeMs = 0;
  // "host:elflist.txt" exists: the host root lists the lines of that file.
  bool hostElflist = false;
};

inline FsState& fsState() { return currentPart<FsState>(); }
