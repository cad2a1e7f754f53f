/*
 * Puts the file layer's globals back to start-up values, so each test starts with free slots,
 * empty lists and the default listing modes.
 */
#include "support/fs_state.h"

#include <cstring>

#include "core/modules.h"
#include "fs/listing.h"
#include "fs/partitions.h"

void resetFsState() {
  for (PfsSlot& slot : pfsSlots) slot = {"", -1};
  pfsMostRecent = -1;
  vmcUnits[0] = vmcUnits[1] = {0, -1};
  partitionCount = 0;
  ShowMode = 1;
  SortMode = 1;
  listingSizesValid = listingTimesValid = false;
  std::memset(massUnits, 0, sizeof massUnits);
  massUnitCount = 1;
  massFoundAny = false;
  massLastProbeMs = 0;
  hostElflist = false;
}
