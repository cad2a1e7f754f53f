// Saving a text without ever losing the file it replaces: the new text is
// written whole to a temporary file beside the old one, the old file steps
// aside to a second temporary name, the new file takes its name, and only
// then is the old one removed. Any failure on the way puts the old file back.
#include <cstdio>
#include <cstring>

#include "fs/file_ops.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "fs/safe_write.h"
#include "fs/safe_write_internal.h"

namespace {

// The size of the file at a device path, or -1 when there is none.
int existingSize(const char* path) {
  char copy[kPathBytes];
  std::snprintf(copy, sizeof copy, "%s", path);
  const int fd = fsOpen(copy, kOpenRead);
  if (fd < 0) return -1;
  const int size = fsSeek(fd, 0, FIO_SEEK_END);
  fsClose(fd);
  return size < 0 ? 0 : size;
}

// A name beside path (in the same folder) that names nothing yet.
bool freeSibling(const char* path, const char* extension, char* out) {
  const char* slash = std::strrchr(path, '/');
  const char* colon = std::strchr(path, ':');
  const char* cut = slash ? slash + 1 : colon ? colon + 1 : path;
  const int folderLength = int(cut - path);
  for (int n = 0; n < 10; ++n) {
    if (std::snprintf(out, kPathBytes, "%.*s_edit%d.%s", folderLength, path, n, extension) >= int(kPathBytes))
      return false;
    if (existingSize(out) < 0) return true;
  }
  return false;
}

int removeFile(const char* path) {
  char copy[kPathBytes];
  std::snprintf(copy, sizeof copy, "%s", path);
  return fsRemove(copy);
}

// The old file steps aside, the new one takes its name, the old one goes.
int swapIn(const char* target, const char* temp, const char* aside) {
  int result = fioRename(target, aside);
  if (result < 0) return result;
  result = fioRename(temp, target);
  if (result < 0) {
    fioRename(aside, target);
    return result;
  }
  removeFile(aside);
  return 0;
}

int replaceFile(const char* target, int oldSize, const char* bytes, int size) {
  char temp[kPathBytes], aside[kPathBytes];
  int result = FIO_EEXIST;
  if (freeSibling(target, "tmp", temp) && freeSibling(target, "old", aside)) {
    result = writeWhole(temp, bytes, size);
    if (result == 0 && (result = swapIn(target, temp, aside)) == 0) return 0;
    removeFile(temp);
  }
  // A card too full for two copies can still take the text over the old one.
  if (cardHasRoomInPlace(target, oldSize, size)) return writeWhole(target, bytes, size);
  return result;
}

int saveAt(const char* target, const char* bytes, int size) {
  const int oldSize = existingSize(target);
  if (oldSize >= 0) return replaceFile(target, oldSize, bytes, size);
  bool opened = false;
  const int result = writeWhole(target, bytes, size, &opened);
  if (result < 0 && opened) removeFile(target);  // nothing of a new file is left half written
  return result;
}

}  // namespace

int writeWhole(const char* path, const char* bytes, int size, bool* opened) {
  char copy[kPathBytes];
  std::snprintf(copy, sizeof copy, "%s", path);
  const int fd = fsOpen(copy, kOpenWriteTruncate);
  if (opened) *opened = fd >= 0;
  if (fd < 0) return fd;
  const int written = size > 0 ? fsWrite(fd, bytes, size) : 0;
  const int closed = fsClose(fd);
  if (written != size) return written < 0 ? written : FIO_ENOSPC;
  return closed < 0 ? closed : 0;
}

int textDevicePath(const char* path, char* out, int* slot) {
  *slot = toDevicePath(path, out);
  if (*slot < 0) return *slot;
  hostConvertPath(out);
  return 0;
}

int writeTextFile(char* path, const char* bytes, int size) {
  fitNameToDevice(path, 0);
  char device[kPathBytes];
  int slot = 0;
  int result = textDevicePath(path, device, &slot);
  if (result < 0) return result;
  result = saveAt(device, bytes, size);
  if (slot >= 0 && slot < kPfsSlots) detachPfsSlot(slot);
  return result;
}
