// One listing buffer for every level of a walk.
#include "browser/folder_walk.h"

#include "browser/entry_ops.h"
#include "fs/listing.h"

int listFolderOnce(const char* path, const std::function<bool(const DirEntry&)>& onFile,
                   std::vector<DirEntry>* folders) {
  static std::vector<DirEntry> scratch(kMaxDeviceEntries + 1);
  folders->clear();
  const int count = listDevice(path, scratch.data());
  if (count < 0) return count;
  // The files are handled before the buffer is used by the next level.
  for (int i = 0; i < count; ++i) {
    const DirEntry& e = scratch[size_t(i)];
    if (!validEntryName(e.name)) continue;
    if (isFolder(e)) {
      folders->push_back(e);
    } else if (!onFile(e)) {
      return -1;
    }
  }
  return 0;
}
