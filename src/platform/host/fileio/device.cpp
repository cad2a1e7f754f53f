// The registry of devices and the descriptor table of the file I/O service.
#include "platform/host/fileio/device.h"

#include <cctype>

#include "platform/host/fileio/device_table.h"
#include "platform/host/system/host_state.h"

namespace {

// The map lives in the host's shared state, so every call here works on the one registry that
// hostState() holds.
std::map<std::string, std::shared_ptr<Device>>& devices() { return hostState().devices.byName; }

}  // namespace

void registerDevice(const std::string& name, std::shared_ptr<Device> device) {
  devices()[name] = std::move(device);
}

void unregisterDevice(const std::string& name) { devices().erase(name); }

std::shared_ptr<Device> findDevice(const std::string& name) {
  auto it = devices().find(name);
  return it == devices().end() ? nullptr : it->second;
}

// Descriptors are closed first, so each open file's close() still runs before the devices are
// dropped.
void unregisterAllDevices() {
  closeAllDescriptors();
  devices().clear();
}

// Only the text before the first ':' is scanned, and a '/' or '\' there refuses the path. Trailing
// digits before the colon are the unit: "mass12:x" gives "mass", 12 and "x". "12:x" is refused for
// its empty name, and "mass100:x" is refused because its unit passes 99.
bool splitDevicePath(const char* path, std::string* name, int* unit, std::string* rest) {
  if (!path) return false;
  const char* colon = nullptr;
  for (const char* p = path; *p; ++p) {
    if (*p == ':') { colon = p; break; }
    if (*p == '/' || *p == '\\') return false;
  }
  if (!colon || colon == path) return false;
  const char* nameEnd = colon;
  while (nameEnd > path && std::isdigit(static_cast<unsigned char>(nameEnd[-1]))) --nameEnd;
  if (nameEnd == path) return false;
  int u = 0;
  for (const char* p = nameEnd; p < colon; ++p) {
    u = u * 10 + (*p - '0');
    if (u > 99) return false;
  }
  *name = std::string(path, nameEnd);
  *unit = u;
  *rest = std::string(colon + 1);
  return true;
}
