// Making a folder on any device.
#include <cstring>

#include "browser/entry_ops.h"
#include "browser/entry_path.h"
#include "fs/file_ops.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

constexpr int kCardFolderExists = -4;

int makeOnHardDisk(const char* directory, const char* name) {
  char folder[kPathBytes];
  if (attachPartitionPath(directory, nullptr, folder) < 0) return -1;
  char path[kPathBytes];
  if (!joinPath(path, folder, name)) return -1;
  fitNameToDevice(path, 0);
  return fioMkdir(path, kDefaultFileMode);
}

int makeOnCard(const char* directory, const char* name) {
  char path[kPathBytes];
  if (!joinPath(path, directory, name)) return -1;
  fitNameToDevice(path, 0);
  cardWait();
  if (mcMkDir(cardPort(path), 0, path + 4) < 0) return -1;
  const int result = cardWait();
  if (result != kCardFolderExists) return result;
  // The card library gives the same code for a name it cannot hold: only an
  // entry that is there makes it a name conflict.
  IoStat stat{};
  return fioGetstat(path, &stat) >= 0 ? FIO_EEXIST : FIO_EINVAL;
}

// Virtual cards and the host refuse to make a folder that is there already.
int makeIfAbsent(const char* directory, const char* name) {
  char path[kPathBytes];
  if (!joinPath(path, directory, name)) return -1;
  fitNameToDevice(path, 0);
  hostConvertPath(path);
  const int fd = fioDopen(path);
  if (fd >= 0) {
    fioDclose(fd);
    return FIO_EEXIST;
  }
  return fioMkdir(path, kDefaultFileMode);
}

}  // namespace

int makeFolder(const char* directory, const char* name) {
  if (!validEntryName(name)) return FIO_EINVAL;
  if (hasPrefix(directory, "hdd")) return makeOnHardDisk(directory, name);
  if (hasPrefix(directory, "mc")) return makeOnCard(directory, name);
  if (hasPrefix(directory, "vmc") || hasPrefix(directory, "host")) return makeIfAbsent(directory, name);
  char path[kPathBytes];
  if (!joinPath(path, directory, name)) return -1;
  fitNameToDevice(path, 0);
  return fioMkdir(path, kDefaultFileMode);
}
