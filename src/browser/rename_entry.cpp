// Renaming an entry on any device.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "browser/entry_ops.h"
#include "browser/entry_path.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

// Control codes that `renameByControl` passes with the new path: one for host paths, one for USB
// paths.
constexpr int kHostRenameControl = int(0xFEEDC0DE);
constexpr int kUsbRenameControl = 0;

// True when the path opens either as a directory or as a file for reading; each probe is closed at
// once. The path is first copied into a `kPathBytes` buffer, so a longer path is probed cut short.
bool exists(const char* path) {
  char probe[kPathBytes];
  std::snprintf(probe, sizeof probe, "%s", path);
  const int dir = fioDopen(probe);
  if (dir >= 0) {
    fioDclose(dir);
    return true;
  }
  const int fd = fioOpen(probe, FIO_O_RDONLY);
  if (fd >= 0) {
    fioClose(fd);
    return true;
  }
  return false;
}

// Hard-disk directories name a partition, so `attachPartitionPath` first turns the directory into
// a device path under a mounted partition. The old and new names are joined onto that, and
// `fioRename`'s result is returned as is.
int renameOnHardDisk(const char* directory, const DirEntry& entry, const char* newName) {
  char folder[kPathBytes];
  if (attachPartitionPath(directory, nullptr, folder) < 0) return -1;
  char oldPath[kPathBytes];
  char newPath[kPathBytes];
  if (!joinPath(oldPath, folder, entry.name) || !joinPath(newPath, folder, newName)) return -1;
  return fioRename(oldPath, newPath);
}

// On a card the name is changed in the entry's card table, not by a rename call. The new path is
// fitted to the device, and refused with `FIO_EEXIST` when anything already opens at it. The
// fitted leaf is then written with `MC_INFO_NAME`. `entry.mcTable` takes the new table only after
// the card reports success, so on failure the caller's entry keeps its old name.
int renameOnCard(const char* directory, DirEntry& entry, const char* newName) {
  char target[kPathBytes];
  char source[kPathBytes];
  if (!joinPath(target, directory, newName) || !joinPath(source, directory, entry.name)) return -1;
  fitNameToDevice(target, 0);
  if (exists(target)) return FIO_EEXIST;
  McTable table = entry.mcTable;
  // Zeroing first pads a short name with NULs. A leaf as long as `entryName` fills it with no
  // terminator.
  std::memset(table.entryName, 0, sizeof table.entryName);
  const char* newLeaf = std::strrchr(target, '/') + 1;
  std::memcpy(table.entryName, newLeaf, std::min(std::strlen(newLeaf), sizeof table.entryName));
  // The first wait drains any earlier card request, so the result read after `mcSetFileInfo`
  // belongs to this call.
  cardWait();
  // `source + 4` drops the first four characters, the device part as in "mc0:", leaving the path
  // on the card. The port comes from `cardPort` on the full path.
  if (mcSetFileInfo(cardPort(source), 0, source + 4, &table, MC_INFO_NAME) < 0) return -1;
  const int result = cardWait();
  if (result < 0) return result;
  entry.mcTable = table;
  return 0;
}

// Host and USB rename the open entry with a descriptor control.
int renameByControl(const char* oldPath, const DirEntry& entry, int control, const char* newPath) {
  // The entry is opened the way its kind needs (directory or file) and closed the same way. An
  // entry that is neither returns -1 before anything is opened. The new path goes to the control
  // with its NUL included in the length.
  int fd;
  if (isFolder(entry))
    fd = fioDopen(oldPath);
  else if (isFile(entry))
    fd = fioOpen(oldPath, FIO_O_RDONLY);
  else
    return -1;
  if (fd < 0) return -1;
  const int result = fioIoctl2(fd, control, const_cast<char*>(newPath), unsigned(std::strlen(newPath) + 1), nullptr, 0);
  if (isFolder(entry))
    fioDclose(fd);
  else
    fioClose(fd);
  return result;
}

int renameOnHost(const char* directory, const DirEntry& entry, const char* newName) {
  char oldPath[kPathBytes];
  char newPath[kPathBytes];
  if (!joinPath(oldPath, directory, entry.name) || !joinPath(newPath, directory, newName)) return -1;
  // Both paths go through host conversion before use. The device prefix is stripped only after
  // conversion, and only when it still reads "host:".
  hostConvertPath(oldPath);
  hostConvertPath(newPath);
  // The control takes the new path without its device.
  const char* bare = hasPrefix(newPath, "host:") ? newPath + 5 : newPath;
  return renameByControl(oldPath, entry, kHostRenameControl, bare);
}

// The new path is built from the part of the directory after its first ':', so the control gets it
// without the device; for example "mass:/A/" gives "/A/" joined with the new name. A directory
// with no ':' returns `FIO_EINVAL`.
int renameOnUsb(const char* directory, const DirEntry& entry, const char* newName) {
  char oldPath[kPathBytes];
  char newPath[kPathBytes];
  const char* colon = std::strchr(directory, ':');
  if (!colon) return FIO_EINVAL;
  if (!joinPath(oldPath, directory, entry.name) || !joinPath(newPath, colon + 1, newName)) return -1;
  return renameByControl(oldPath, entry, kUsbRenameControl, newPath);
}

}  // namespace

// Both names must pass `validEntryName` before any device is touched. The directory's prefix picks
// the method, tested in this order. "vmc" directories do not start with "mc", so they, like every
// other device, take the plain `fioRename` of the two joined paths.
int renameEntry(const char* directory, DirEntry& entry, const char* newName) {
  if (!validEntryName(newName) || !validEntryName(entry.name)) return FIO_EINVAL;
  if (hasPrefix(directory, "hdd")) return renameOnHardDisk(directory, entry, newName);
  if (hasPrefix(directory, "mc")) return renameOnCard(directory, entry, newName);
  if (hasPrefix(directory, "host")) return renameOnHost(directory, entry, newName);
  if (hasPrefix(directory, "mass")) return renameOnUsb(directory, entry, newName);
  char oldPath[kPathBytes];
  char newPath[kPathBytes];
  if (!joinPath(oldPath, directory, entry.name) || !joinPath(newPath, directory, newName)) return -1;
  return fioRename(oldPath, newPath);
}
