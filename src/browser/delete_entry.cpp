// Deleting a file or a whole folder on any device.
#include <cstring>
#include <vector>

#include "browser/entry_ops.h"
#include "browser/entry_path.h"
#include "browser/folder_walk.h"
#include "fs/listing.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

int cardDelete(const char* path) {
  cardWait();
  // Waits out any pending card request, then deletes on the path's port with its first four
  // characters ("mcN:") dropped, and waits for that result.
  if (mcDelete(cardPort(path), 0, path + 4) < 0) return -1;
  return cardWait();
}

// Declared ahead because deleteChildren and deleteEntryAt call each other.
int deleteEntryAt(const char* directory, const DirEntry& entry, int depth);

int deleteChildren(const char* directory, const DirEntry& folder, int depth) {
  // Recursion stops with a failure at kMaxFolderDepth levels.
  if (depth >= kMaxFolderDepth) return -1;
  char inside[kPathBytes];
  if (!joinPath(inside, directory, folder.name, "/")) return -1;
  std::vector<DirEntry> folders;
  // Files are deleted from inside the listing callback; subfolders are collected in folders and
  // deleted only after the listing ends.
  int r = listFolderOnce(inside, [&](const DirEntry& file) { return deleteEntryAt(inside, file, depth + 1) >= 0; },
                         &folders);
  if (r < 0) return -1;
  for (const DirEntry& f : folders)
    if (deleteEntryAt(inside, f, depth + 1) < 0) return -1;
  return 0;
}

int deleteEntryAt(const char* directory, const DirEntry& entry, int depth) {
  // Refusing ".", ".." and names with separators keeps the joined path inside directory.
  if (!validEntryName(entry.name)) return -1;
  char path[kPathBytes];
  if (entryDevicePath(directory, entry, false, path) < 0) return -1;
  const bool card = hasPrefix(directory, "mc");
  const bool virtualCard = hasPrefix(directory, "vmc");
  if (isFolder(entry)) {
    if (deleteChildren(directory, entry, depth) < 0) return -1;
    // Listing the children may have moved the partition to another mount point.
    if (hasPrefix(directory, "hdd") && entryDevicePath(directory, entry, false, path) < 0) return -1;
    if (card) return cardDelete(path);
    const int result = fioRmdir(path);
    // The virtual card is flushed after the removal whatever its result, and that result is
    // returned.
    if (virtualCard) flushVirtualCard(path);
    return result;
  }
  if (card) return cardDelete(path);
  const int result = fioRemove(path);
  if (virtualCard) flushVirtualCard(path);
  return result;
}

}  // namespace

int deleteEntry(const char* directory, const DirEntry& entry) { return deleteEntryAt(directory, entry, 0); }

bool validEntryName(const char* name) {
  // Empty, ".", "..", or any '/' or '\\' makes a name invalid.
  if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr;
}
