// Virtual memory cards ("vmc0:", "vmc1:"): the card's attribute word travels in the mode.
#include "fs/folder_reader.h"
#include "fs/fs_state.h"
#include "fs/listing.h"

static unsigned virtualCardEntryKind(const IoStat& stat) {
  if (stat.mode & (kAttrFolder | kAttrFile)) return stat.mode & 0xFFFF;
  return 0;
}

int listVirtualCard(const char* path, DirEntry* entries) {
  const int fd = fioDopen(path);
  if (fd < 0) return 0;
  fsState().listingSizesValid = true;
  fsState().listingTimesValid = true;
  return readFolderEntries(fd, entries, kMaxDeviceEntries, virtualCardEntryKind);
}
