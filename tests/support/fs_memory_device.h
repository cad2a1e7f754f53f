// A small in-memory device for the file-layer tests: files and folders held
// in a map, with the calls the listers and title readers make, and counters
// of mounts for the partition-slot tests.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/host/fileio/device.h"

struct MemoryDevice : Device {
  struct Node {
    bool folder = false;
    std::string data;
    IoStat stat{};
  };
  std::map<std::string, Node> nodes;  // "/A/B" -> node; folders without trailing '/'
  std::map<int, std::string> mounted;  // unit -> block device
  std::set<std::string> refused;       // block devices that never mount
  int mountCalls = 0;
  int umountCalls = 0;
  std::vector<std::string> devctls;

  void addFolder(const std::string& path, uint32_t mode = FIO_S_IFDIR);
  void addFile(const std::string& path, const std::string& data, uint32_t mode = FIO_S_IFREG);

  int open(int, const char* path, int flags, int, std::unique_ptr<DeviceFile>* file) override;
  int dopen(int, const char* path, std::unique_ptr<DeviceFile>* file) override;
  int getstat(int, const char* path, IoStat* stat) override;
  int remove(int, const char* path) override;
  int mount(int unit, const char* blockDevice, int) override;
  int umount(int unit) override;
  int devctl(int unit, const char* name, int cmd, void*, unsigned, void*, unsigned) override;
};

// Registers a fresh MemoryDevice under name and returns it.
std::shared_ptr<MemoryDevice> installMemoryDevice(const std::string& name);
