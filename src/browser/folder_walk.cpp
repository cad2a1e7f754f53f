// One listing at a time for a walk, in a buffer of its own.
#include "browser/folder_walk.h"

#include <memory>

#include "browser/entry_ops.h"
#include "fs/listing.h"

int listFolderOnce(const char* path, const std::function<bool(const DirEntry&)>& onFile,
                   std::vector<DirEntry>* folders) {
  // Let go of before the walk goes down a level: two walks share nothing, and
  // the memory one uses does not grow with the listing of every level.
  const auto scratch = std::make_unique_for_overwrite<DirEntry[]>(kMaxDeviceEntries + 1);
  folders->clear();
  const int count = listDevice(path, scratch.get());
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
