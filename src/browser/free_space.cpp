// Free space of the medium being browsed: memory cards, virtual cards and
// hard-disk partitions report it; other devices keep what was shown.
#include <cstdio>
#include <cstring>

#include "browser/browser_state.h"
#include "fs/file_ops.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

constexpr int kPfsZoneSize = 0x5001;
constexpr int kPfsZoneFree = 0x5002;

// Waits for any pending card call, asks for the card's info, then waits again for that call's
// result. The free count is multiplied by 8192 for a PS1 card and by 1024 otherwise. A failed
// query, a result below -1 or a negative count gives false.
bool cardFreeBytes(int port, uint64_t* bytes) {
  int type = 0, free = 0, format = 0, cmd = 0, result = 0;
  mcSync(MC_WAIT, &cmd, &result);
  if (mcGetInfo(port, 0, &type, &free, &format) < 0) return false;
  mcSync(MC_WAIT, &cmd, &result);
  if (result < -1 || free < 0) return false;
  *bytes = uint64_t(free) * (type == MC_TYPE_PS1 ? 8192 : 1024);
  return true;
}

}  // namespace

// Only mc, vmc and hdd partition paths are measured. For any other path, and for the hdd0:/ list,
// neither the flag nor the bytes change, so the last figure stays on screen.
void findFreeSpace(BrowserState& st) {
  const char* dir = st.dir;
  if (hasPrefix(dir, "mc")) {
    // The port is 1 for a path starting "mc1" and 0 for any other card path.
    const int port = dir[2] == '1' ? 1 : 0;
    uint64_t bytes = 0;
    fsState().freeSpaceShown = cardFreeBytes(port, &bytes);
    st.freeBytes = bytes;
  } else if (hasPrefix(dir, "vmc")) {
    char device[6];
    // Keeps the first five characters, so "vmc0:/SAVES" gives "vmc0:", the device to ask.
    std::snprintf(device, sizeof device, "%.5s", dir);
    const int result = fioDevctl(device, kVmcFreeBytes, nullptr, 0, nullptr, 0);
    fsState().freeSpaceShown = result >= 0;
    st.freeBytes = result >= 0 ? uint64_t(result) : 0;
  } else if (hasPrefix(dir, "hdd") && std::strcmp(dir, "hdd0:/") != 0) {
    // The figure comes from the partition mounted most recently; a negative index means none, and
    // the figure is hidden.
    if (fsState().pfsMostRecent < 0) {
      fsState().freeSpaceShown = false;
      return;
    }
    char mountPoint[16];
    std::snprintf(mountPoint, sizeof mountPoint, "pfs%d:", fsState().pfsMostRecent);
    const int zoneFree = fioDevctl(mountPoint, kPfsZoneFree, nullptr, 0, nullptr, 0);
    const int zoneSize = fioDevctl(mountPoint, kPfsZoneSize, nullptr, 0, nullptr, 0);
    fsState().freeSpaceShown = zoneFree >= 0 && zoneSize >= 0;
    // Free bytes are free zones times zone size, so 1000 zones of 8192 bytes give 8192000.
    st.freeBytes = fsState().freeSpaceShown ? uint64_t(zoneFree) * uint64_t(zoneSize) : 0;
  }
}
