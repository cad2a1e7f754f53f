// The host drivers of the hard disk: "hdd0:" (partitions), "pfs0:".."pfs3:"
// (partition file systems) and the expansion bay's "dev9x:".
#pragma once
#include "platform/host/fileio/device.h"

struct HddDevice : Device {
  int open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out) override;
  int dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) override;
  int getstat(int unit, const char* path, IoStat* stat) override;
  int mkdir(int unit, const char* path, int mode) override;
  int rmdir(int unit, const char* path) override;
  int remove(int unit, const char* path) override;
  int rename(int unit, const char* oldPath, const char* newPath) override;
  int devctl(int unit, const char* name, int cmd, void* arg, unsigned argLen, void* buf, unsigned bufLen) override;
};

// Registers the drivers PS2DEV9, PS2ATAD, PS2HDD and PS2FS and the partition
// mounts' state across a program start.
void hddRegisterDrivers();
