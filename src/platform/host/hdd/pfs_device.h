// "pfs0:".."pfs3:": PFS partitions mounted from "hdd0:NAME"; their files live
// in hdd0.pfs/NAME/ beside the disk image.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/host/fileio/folder_fs.h"
#include "platform/host/fileio/device.h"

class PfsDevice : public Device {
 public:
  static constexpr int kZoneSize = 8192;

  int open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out) override;
  int dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) override;
  int getstat(int unit, const char* path, IoStat* stat) override;
  int chstat(int unit, const char* path, const IoStat* stat, unsigned mask) override;
  int mkdir(int unit, const char* path, int mode) override;
  int rmdir(int unit, const char* path) override;
  int remove(int unit, const char* path) override;
  int rename(int unit, const char* oldPath, const char* newPath) override;
  int mount(int unit, const char* blockDevice, int flag) override;
  int umount(int unit) override;
  int devctl(int unit, const char* name, int cmd, void* arg, unsigned argLen, void* buf, unsigned bufLen) override;

  // "unit\tpartition\tflag" lines, for the state kept across a program start.
  std::string saveMounts() const;
  void restoreMounts(const std::string& text);

  void partitionRenamed(const std::string& oldId, const std::string& newId);
  void partitionRemoved(const std::string& id);
  void dropAll() { mounts_.clear(); }

 private:
  struct Mount {
    std::string id;
    int flag = 0;
    std::shared_ptr<FolderFs> fs;
  };
  std::shared_ptr<FolderFs> fsOf(int unit);
  int refreshCapacity(Mount& m);
  std::map<int, Mount> mounts_;
};

// The device the PS2FS driver registered last (null when not loaded).
std::shared_ptr<PfsDevice> pfsCurrentDevice();
void pfsSetCurrentDevice(std::shared_ptr<PfsDevice> device);
