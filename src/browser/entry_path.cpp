/*
 * Builds the paths that device calls take for a browser entry, and holds the memory-card helpers
 * that the entry operations share. joinPath glues folder, name and suffix into kPathBytes and
 * reports truncation. entryDevicePath uses it, sends hard-disk paths through attachPartitionPath
 * so they name the partition's mount point, then shortens and host-converts the result. The card
 * helpers take the port from the path, wait on the card library and flush a virtual card through a
 * device control.
 */
#include "browser/entry_path.h"

#include <cstdio>
#include <cstring>

#include "fs/file_ops.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

bool joinPath(char* out, const char* directory, const char* name, const char* suffix) {
  const int n = std::snprintf(out, kPathBytes, "%s%s%s", directory, name, suffix);
  // False on an encoding error or when the text was cut short.
  return n >= 0 && n < int(kPathBytes);
}

int entryDevicePath(const char* directory, const DirEntry& entry, bool withSlash, char* out) {
  const bool slash = withSlash && isFolder(entry);
  if (hasPrefix(directory, "hdd")) {
    char user[kPathBytes];
    if (!joinPath(user, directory, entry.name, slash ? "/" : "")) return -1;
    // attachPartitionPath mounts the partition and writes into out the path on its mount point.
    if (attachPartitionPath(user, nullptr, out) < 0) return -1;
  } else if (!joinPath(out, directory, entry.name, slash ? "/" : "")) {
    return -1;
  }
  fitNameToDevice(out, 0);
  hostConvertPath(out);
  return 0;
}

// Only the third character is read: "mc1:/X" gives port 1, any other character port 0.
int cardPort(const char* path) { return path[2] == '1' ? 1 : 0; }

int cardWait() {
  int cmd = 0, result = 0;
  mcSync(MC_WAIT, &cmd, &result);
  return result;
}

void flushVirtualCard(const char* path) {
  char device[6];
  // The device is the first five characters, e.g. "vmc0:" from "vmc0:/SAVE".
  std::snprintf(device, sizeof device, "%.5s", path);
  fioDevctl(device, kVmcFlush, nullptr, 0, nullptr, 0);
}
