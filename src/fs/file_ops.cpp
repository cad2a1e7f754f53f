#include "fs/file_ops.h"

#include "fs/paths.h"

int fsOpen(char* path, int flags) {
  fitNameToDevice(path, 0);
  return fioOpen(path, flags, kDefaultFileMode);
}

int fsRead(int fd, void* buffer, int count) { return fioRead(fd, buffer, count); }
int fsWrite(int fd, const void* buffer, int count) { return fioWrite(fd, buffer, count); }
int fsSeek(int fd, int offset, int whence) { return fioLseek(fd, offset, whence); }
int fsClose(int fd) { return fioClose(fd); }

int fsRemove(char* path) {
  fitNameToDevice(path, 0);
  const int result = fioRemove(path);
  if (hasPrefix(path, "vmc")) {
    // Flush the card that holds the file, so the image on its medium is current.
    const char device[6] = {'v', 'm', 'c', path[3] == '1' ? '1' : '0', ':', '\0'};
    fioDevctl(device, kVmcFlush, nullptr, 0, nullptr, 0);
  }
  return result;
}
