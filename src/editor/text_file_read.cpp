/*
 * Reads a whole file into a TextBuffer. readTextFile turns the user path into a device path and
 * opens it, readOpened sizes, allocates and reads the file, and any partition slot reported by
 * textDevicePath is detached at the end.
 */
#include <cstring>

#include "editor/text_files.h"
#include "fs/file_ops.h"
#include "fs/partitions.h"
#include "fs/paths.h"

namespace {

int readOpened(int fd, TextBuffer* out) {
  const int size = fsSeek(fd, 0, FIO_SEEK_END);
  if (size < 1 || size > kMaxOpenBytes) return FIO_EFBIG;
  if (fsSeek(fd, 0, FIO_SEEK_SET) != 0) return FIO_EIO;
  TextBuffer text;
  if (!textAllocate(text, size)) return FIO_ENOMEM;
  const int got = fsRead(fd, text.bytes.get(), size);
  // A short read returns the read's own error when it is negative and FIO_EIO otherwise; out is
  // only assigned after a complete read, so every failure leaves it unchanged.
  if (got != size) return got < 0 ? got : FIO_EIO;
  *out = std::move(text);
  return 0;
}

}  // namespace

int readTextFile(const char* path, TextBuffer* out) {
  char device[kPathBytes];
  int slot = 0;
  int result = textDevicePath(path, device, &slot);
  if (result < 0) return result;
  const int fd = fsOpen(device, kOpenRead);
  if (fd < 0) {
    result = fd;
  } else {
    result = readOpened(fd, out);
    fsClose(fd);
  }
  // The reported slot is released whether the read succeeded or failed; values outside
  // 0..kPfsSlots-1 are not detached.
  if (slot >= 0 && slot < kPfsSlots) detachPfsSlot(slot);
  return result;
}
