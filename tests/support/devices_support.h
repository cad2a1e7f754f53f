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
#include "support/temp_dirs.h"

// A new empty folder in the system's temporary folder, removed when the test ends.
inline std::string devicesTempDir(const char* tag) { return testTempDir(tag); }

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
