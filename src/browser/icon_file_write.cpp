// Writing an icon file whole: a file the device could not take in full is
// removed rather than left as a broken icon.
#include <cstdio>

#include "browser/icon_files.h"
#include "fs/file_ops.h"
#include "fs/paths.h"

int writeIconFile(const char* path, const uint8_t* bytes, int size) {
  char device[kPathBytes];
  std::snprintf(device, sizeof device, "%s", path);
  const int fd = fsOpen(device, kOpenWriteTruncate);
  if (fd < 0) return -1;
  const int written = fsWrite(fd, bytes, size);
  const int closed = fsClose(fd);
  if (written == size && closed >= 0) return 0;
  fsRemove(device);
  return -1;
}
