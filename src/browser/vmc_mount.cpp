// Mounting a card image as a virtual memory card ("vmc0:" or "vmc1:").
#include <cstdio>
#include <cstring>

#include "browser/menu_commands.h"
#include "core/language.h"
#include "core/modules.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "ui/dialog.h"

namespace {

// An unmounted unit is left alone. Otherwise the partition slot its image came from is freed,
// unless the other unit is mounted from the same slot. The device is then unmounted and the unit
// marked free.
void unmountUnit(int unit) {
  VmcUnit& vmc = fsState().vmcUnits[unit];
  if (!vmc.mounted) return;
  const int slot = vmc.imageSlot;
  if (slot >= 0 && slot < kPfsSlots) {
    const VmcUnit& other = fsState().vmcUnits[1 - unit];
    if (!(other.mounted && other.imageSlot == slot)) fsState().pfsSlots[slot].holder = -1;
  }
  vmc.imageSlot = -1;
  char device[8];
  std::snprintf(device, sizeof device, "vmc%d:", unit);
  fioUmount(device);
  vmc.mounted = 0;
}

}  // namespace

// Does nothing with an empty listing or a unit outside 0..1. The unit is unmounted before the new
// mount is tried, so a failed mount leaves it empty. The image path is the directory's device path
// followed by the cursor entry's name. A path that does not fit gives `FIO_ENAMETOOLONG` without
// calling `fioMount`.
void mountVmcCommand(BrowserState& st, int unit) {
  if (st.count <= 0 || unit < 0 || unit > 1) return;
  const DirEntry& entry = st.entries[st.cursor];
  loadVmcDriver();
  unmountUnit(unit);
  char folder[kPathBytes];
  // The value returned is recorded as the image's partition slot only when it lies in
  // 0..`kPfsSlots`-1.
  const int slot = toDevicePath(st.dir, folder);
  if (hasPrefix(folder, "host")) hostConvertPath(folder);
  char image[kPathBytes];
  const int n = std::snprintf(image, sizeof image, "%s%s", folder, entry.name);
  char device[8];
  std::snprintf(device, sizeof device, "vmc%d:", unit);
  const int result = n < int(sizeof image) ? fioMount(device, image, 0) : FIO_ENAMETOOLONG;
  // A failure shows the command text, the unit, the image path and the result code, then returns
  // without changing the browser's directory.
  if (result < 0) {
    char message[1200];
    std::snprintf(message, sizeof message, "\n'%s vmc%d:' for \"%s\"\nResult=%d", lang(322), unit, image, result);
    confirmDialog(message);
    st.redraw = true;
    return;
  }
  // The slot is recorded both ways, so `unmountUnit` can release it and can tell when the other
  // unit shares it.
  if (slot >= 0 && slot < kPfsSlots) {
    fsState().pfsSlots[slot].holder = unit;
    fsState().vmcUnits[unit].imageSlot = slot;
  }
  fsState().vmcUnits[unit].mounted = 1;
  // On success the browser moves into manager mode at the new device's root, with every entry
  // shown.
  st.mode = BROWSE_MANAGER;
  std::snprintf(st.dir, sizeof st.dir, "%s/", device);
  std::snprintf(st.filter, sizeof st.filter, "*");
  reloadListing(st);
}
