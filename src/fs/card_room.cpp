// Whether a memory card can take a text in place of an old file.
#include <cstdint>
#include <cstdio>

#include "fs/file_ops.h"
#include "fs/paths.h"
#include "fs/safe_write_internal.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

constexpr int64_t kClusterBytes = 1024;

// Free bytes of the card at the start of path, or -1 when unknown.
int64_t cardFree(const char* path) {
  if (hasPrefix(path, "vmc")) {
    char device[6];
    std::snprintf(device, sizeof device, "%.5s", path);
    return fioDevctl(device, kVmcFreeBytes, nullptr, 0, nullptr, 0);
  }
  int type = 0, units = 0, format = 0, cmd = 0, result = 0;
  const int port = path[2] == '1' ? 1 : 0;
  if (mcGetInfo(port, 0, &type, &units, &format) < 0) return -1;
  mcSync(MC_WAIT, &cmd, &result);
  if (result < -1 || units < 0) return -1;
  return int64_t(units) * (type == MC_TYPE_PS1 ? 8192 : 1024);
}

int64_t clusters(int64_t bytes) { return (bytes + kClusterBytes - 1) / kClusterBytes; }

}  // namespace

bool cardHasRoomInPlace(const char* path, int oldSize, int newSize) {
  if (!hasPrefix(path, "mc") && !hasPrefix(path, "vmc")) return false;
  const int64_t free = cardFree(path);
  if (free < 0) return false;
  return clusters(newSize) - clusters(oldSize) <= free / kClusterBytes;
}
