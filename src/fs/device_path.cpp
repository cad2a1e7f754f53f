// toDevicePath: a user path made ready for the file service.
#include <cstdio>
#include <cstring>

#include "core/modules.h"
#include "fs/disc_access.h"
#include "fs/fs_state.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "fs/vrw_path.h"

namespace {

// "mass:/a" and "mass0:/a" lose the '/' after the colon.
void dropMassRootSlash(char* path) {
  // Only the first '/' is considered, and it is removed only when it directly follows a colon
  // within the first 7 characters: "mass0:/a" becomes "mass0:a", while "mass0:a/b" is left alone.
  char* slash = std::strchr(path, '/');
  if (slash != nullptr && slash - path < 7 && slash > path && slash[-1] == ':')
    std::memmove(slash, slash + 1, std::strlen(slash + 1) + 1);
}

// "hdd0:/NAME/rest" becomes "pfsN:/rest" on the slot NAME is mounted on.
int mountPartitionPath(const char* in, char* out) {
  // in + 6 skips "hdd0:/". For "hdd0:/PART/x", name is "PART/x", nameLength is 4 and out starts as
  // "pfs0:/x".
  const char* name = in + 6;
  const char* rest = std::strchr(name, '/');
  const int nameLength = rest != nullptr ? static_cast<int>(rest - name) : static_cast<int>(std::strlen(name));
  std::snprintf(out, kPathBytes, "pfs0:%s", rest != nullptr ? rest : "/");
  // A count of 0 means the partition list was never read, so the modules load and the scan runs
  // before attaching.
  if (fsState().partitionCount == 0) {
    loadHddModules();
    scanPartitions();
  }
  char partition[kPathBytes];
  std::snprintf(partition, sizeof partition, "hdd0:%.*s", nameLength, name);
  const int slot = attachPartition(partition);
  // The digit after "pfs" becomes the slot, so slot 2 gives "pfs2:/x". On a negative slot out
  // keeps "pfs0:" and the error is returned.
  if (slot >= 0) out[3] = static_cast<char>('0' + slot);
  return slot;
}

}  // namespace

int toDevicePath(const char* in, char* out) {
  char work[kPathBytes];
  // The result is kPathVrwNotFound when resolveVrwPath returns 0 and kPathPlain otherwise; an
  // "hdd0:/" path replaces it with the slot or the error.
  int result = resolveVrwPath(work, in) == 0 ? kPathVrwNotFound : kPathPlain;
  std::snprintf(out, kPathBytes, "%s", work);

  if (hasPrefix(work, "cdfs")) {
    prepareDiscAccess();
  } else if (hasPrefix(work, "mass")) {
    loadUsbMass();
    dropMassRootSlash(out);
  } else if (hasPrefix(work, "hdd0:/")) {
    result = mountPartitionPath(work, out);
  }
  // Every device path is shortened to its device's name limit as the last step.
  fitNameToDevice(out, 0);
  return result;
}
