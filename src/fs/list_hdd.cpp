// The hard disk: "hdd0:/" lists the partitions, deeper paths go through a mount point.
#include <cstring>

#include "core/modules.h"
#include "fs/folder_reader.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"

static unsigned partitionEntryKind(const IoStat& stat) {
  if (stat.mode & FIO_S_IFDIR) return kAttrPlainFolder;
  if (stat.mode & FIO_S_IFREG) return kAttrPlainFile;
  // A link is an entry of its own: deleting it removes the link, never its target.
  if ((stat.mode & FIO_S_IFMT) == FIO_S_IFLNK) return kAttrPlainFile;
  return 0;
}

int listHardDisk(const char* path, DirEntry* entries) {
  if (fsState().partitionCount == 0) {
    loadHddModules();
    scanPartitions();
  }
  if (std::strcmp(path, "hdd0:/") == 0) {
    const int count = fsState().partitionCount < kMaxDeviceEntries ? fsState().partitionCount : kMaxDeviceEntries;
    for (int i = 0; i < count; i++) makeEntry(entries[i], fsState().partitionNames[i], kAttrPlainFolder);
    return count;
  }
  char pfsPath[kPathBytes];
  if (attachPartitionPath(path, nullptr, pfsPath) < 0) return 0;
  const int fd = fioDopen(pfsPath);
  if (fd < 0) return 0;
  fsState().listingSizesValid = true;
  fsState().listingTimesValid = true;
  return readFolderEntries(fd, entries, kMaxDeviceEntries, partitionEntryKind);
}
