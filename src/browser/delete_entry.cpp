// Deleting a file or a whole folder on any device.
#include <cstring>
#include <vector>

#include "browser/entry_ops.h"
#include "browser/entry_path.h"
#include "fs/listing.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

int cardDelete(const char* path) {
  cardWait();
  if (mcDelete(cardPort(path), 0, path + 4) < 0) return -1;
  return cardWait();
}

int deleteChildren(const char* directory, const DirEntry& folder) {
  char inside[kPathBytes];
  if (!joinPath(inside, directory, folder.name, "/")) return -1;
  std::vector<DirEntry> children(kMaxDeviceEntries + 1);
  const int count = listDevice(inside, children.data());
  for (int i = 0; i < count; ++i)
    if (deleteEntry(inside, children[size_t(i)]) < 0) return -1;
  return 0;
}

}  // namespace

int deleteEntry(const char* directory, const DirEntry& entry) {
  if (!validEntryName(entry.name)) return -1;
  char path[kPathBytes];
  if (entryDevicePath(directory, entry, false, path) < 0) return -1;
  const bool card = hasPrefix(directory, "mc");
  const bool virtualCard = hasPrefix(directory, "vmc");
  if (isFolder(entry)) {
    if (deleteChildren(directory, entry) < 0) return -1;
    // Listing the children may have moved the partition to another mount point.
    if (hasPrefix(directory, "hdd") && entryDevicePath(directory, entry, false, path) < 0) return -1;
    if (card) return cardDelete(path);
    const int result = fioRmdir(path);
    if (virtualCard) flushVirtualCard(path);
    return result;
  }
  if (card) return cardDelete(path);
  const int result = fioRemove(path);
  if (virtualCard) flushVirtualCard(path);
  return result;
}

bool validEntryName(const char* name) {
  if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr;
}
