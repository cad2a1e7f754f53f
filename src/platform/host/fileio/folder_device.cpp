/*
 * Forwards each request to the FolderFs that folderOf returns for the unit, passing the
 * device-relative path unchanged. A unit with no medium answers FIO_ENODEV without touching the
 * host.
 */
#include "platform/host/fileio/folder_device.h"

int FolderDevice::open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out) {
  auto fs = folderOf(unit);
  return fs ? fs->open(path, flags, mode, out) : FIO_ENODEV;
}

int FolderDevice::dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) {
  auto fs = folderOf(unit);
  return fs ? fs->dopen(path, out) : FIO_ENODEV;
}

int FolderDevice::getstat(int unit, const char* path, IoStat* stat) {
  auto fs = folderOf(unit);
  return fs ? fs->getstat(path, stat) : FIO_ENODEV;
}

int FolderDevice::chstat(int unit, const char* path, const IoStat* stat, unsigned mask) {
  auto fs = folderOf(unit);
  return fs ? fs->chstat(path, stat, mask) : FIO_ENODEV;
}

// The requested mode is dropped because FolderFs::mkdir takes none; the folder's permissions are
// decided there.
int FolderDevice::mkdir(int unit, const char* path, int) {
  auto fs = folderOf(unit);
  return fs ? fs->mkdir(path) : FIO_ENODEV;
}

int FolderDevice::rmdir(int unit, const char* path) {
  auto fs = folderOf(unit);
  return fs ? fs->rmdir(path) : FIO_ENODEV;
}

int FolderDevice::remove(int unit, const char* path) {
  auto fs = folderOf(unit);
  return fs ? fs->remove(path) : FIO_ENODEV;
}

int FolderDevice::rename(int unit, const char* oldPath, const char* newPath) {
  auto fs = folderOf(unit);
  return fs ? fs->rename(oldPath, newPath) : FIO_ENODEV;
}
