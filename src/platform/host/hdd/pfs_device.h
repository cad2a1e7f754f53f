// "pfs0:".."pfs3:": the PFS file systems inside the disk image's partitions,
// mounted from "hdd0:NAME". Mount points of the same partition share one
// file system object.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/host/fileio/device.h"
#include "platform/host/hdd/pfs/fs.h"

class PfsDevice : public Device {
 public:
  int open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out) override;
  int dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) override;
  int getstat(int unit, const char* path, IoStat* stat) override;
  int chstat(int unit, const char* path, const IoStat* stat, unsigned mask) override;
  int mkdir(int unit, const char* path, int mode) override;
  int rmdir(int unit, const char* path) override;
  int remove(int unit, const char* path) override;
  int rename(int unit, const char* oldPath, const char* newPath) override;
  // Refused with -16 while files or folders are open on the partition.
  int mount(int unit, const char* blockDevice, int flag) override;
  int umount(int unit) override;
  int devctl(int unit, const char* name, int cmd, void* arg, unsigned argLen, void* buf, unsigned bufLen) override;

  // "unit\tpartition\tflag" lines, for the state kept across a program start.
  std::string saveMounts() const;
  void restoreMounts(const std::string& text);

  void partitionRenamed(const std::string& oldId, const std::string& newId);
  // True while the partition starting at that sector (of the current disk) is mounted.
  bool mounted(uint32_t start) const;
  bool anyMounted() const;

 private:
  struct Mount {
    std::string id;
    std::string image;  // the disk image it lies in
    uint32_t start = 0;
    int flag = 0;
    std::shared_ptr<pfs::Fs> fs;
  };
  Mount* mountOf(int unit);
  // The unit's file system for a change; -19 unmounted, -30 read-only.
  int writableFs(int unit, pfs::Fs** fs);
  std::map<int, Mount> mounts_;
};

// The device the PS2FS driver registered last (null when not loaded).
std::shared_ptr<PfsDevice> pfsCurrentDevice();
void pfsSetCurrentDevice(std::shared_ptr<PfsDevice> device);
