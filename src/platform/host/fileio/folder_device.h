// A device whose units are confined host folders (FolderFs): the USB units and
// the network host. Every request goes to the unit's file system; a unit with
// no medium (no stick plugged in) answers -19.
#pragma once
#include <memory>

#include "platform/host/fileio/device.h"
#include "platform/host/fileio/folder_fs.h"

class FolderDevice : public Device {
 public:
  int open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out) override;
  int dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) override;
  int getstat(int unit, const char* path, IoStat* stat) override;
  int chstat(int unit, const char* path, const IoStat* stat, unsigned mask) override;
  int mkdir(int unit, const char* path, int mode) override;
  int rmdir(int unit, const char* path) override;
  int remove(int unit, const char* path) override;
  int rename(int unit, const char* oldPath, const char* newPath) override;

 protected:
  // The unit's file system, or null while the unit has no medium.
  virtual std::shared_ptr<FolderFs> folderOf(int unit) = 0;
};
