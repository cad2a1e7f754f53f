// Helpers for the device tests: temporary folders and console roots, drivers.
#pragma once
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"

// Removes a folder tree (links themselves, never what they point to).
inline void devicesRemoveTree(const std::string& path) {
  nftw(
      path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

// Temporary folders made by a test binary go when it ends.
struct DevicesTempDirs {
  std::vector<std::string> dirs;
  ~DevicesTempDirs() {
    for (const auto& d : dirs) devicesRemoveTree(d);
  }
};

// A new empty folder under /tmp, removed when the test binary ends.
inline std::string devicesTempDir(const char* tag) {
  static DevicesTempDirs made;
  std::string pattern = std::string("/tmp/varrow-") + tag + "-XXXXXX";
  char* dir = mkdtemp(pattern.data());
  if (!dir) return std::string();
  made.dirs.push_back(dir);
  return std::string(dir);
}

// A new console root (created with its defaults) opened as the running one.
inline std::string devicesOpenRoot(const char* tag) {
  std::string root = devicesTempDir(tag) + "/console";
  std::string error;
  if (!hostOpenConsoleRoot(root, &error)) return std::string();
  return hostConsoleRoot();
}

// Runs the built-in module image of a driver; the module id or negative.
inline int devicesLoadDriver(const char* name) {
  std::string image = moduleImageFor(name);
  return iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr);
}

// Bytes the file really occupies on the host disk.
inline long long devicesAllocatedBytes(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_blocks) * 512 : -1;
}
