// Host side of the file I/O service: every console device ("mc", "mass", "host",
// "hdd", "pfs", "cdrom", "rom", "vmc", "usbkbd" ...) is a Device registered by
// name while its driver is loaded. fioOpen("mass0:/a/b") finds the device "mass",
// unit 0, and calls open(0, "/a/b", ...) on it; what follows the colon is passed
// verbatim (the device interprets separators, ";1" versions and the like).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/fileio.h"

struct DeviceFile {
  virtual ~DeviceFile() = default;
  virtual int read(void*, int) { return FIO_EBADF; }
  virtual int write(const void*, int) { return FIO_EBADF; }
  virtual int64_t lseek(int64_t, int) { return FIO_EBADF; }
  // Folders opened with dopen: 1 an entry, 0 the end.
  virtual int dread(IoDirent*) { return FIO_ENOTDIR; }
  virtual int ioctl(int, void*) { return FIO_EINVAL; }
  virtual int ioctl2(int, void*, unsigned, void*, unsigned) { return FIO_EINVAL; }
  virtual int close() { return 0; }
  // The host file behind this one (devices that serve host folders); false otherwise.
  virtual bool hostFile(struct HostFileId*) { return false; }
};

struct Device {
  virtual ~Device() = default;
  virtual int open(int, const char*, int, int, std::unique_ptr<DeviceFile>*) { return FIO_ENODEV; }
  virtual int dopen(int, const char*, std::unique_ptr<DeviceFile>*) { return FIO_ENODEV; }
  virtual int getstat(int, const char*, IoStat*) { return FIO_ENODEV; }
  virtual int chstat(int, const char*, const IoStat*, unsigned) { return FIO_ENODEV; }
  virtual int mkdir(int, const char*, int) { return FIO_ENODEV; }
  virtual int rmdir(int, const char*) { return FIO_ENODEV; }
  virtual int remove(int, const char*) { return FIO_ENODEV; }
  // Both paths on this device and unit (the service refuses a rename across devices).
  virtual int rename(int, const char*, const char*) { return FIO_ENODEV; }
  // mount(unit of the mount point, "hdd0:PARTITION" or an image path, flag)
  virtual int mount(int, const char*, int) { return FIO_ENODEV; }
  virtual int umount(int) { return FIO_ENODEV; }
  virtual int devctl(int, const char*, int, void*, unsigned, void*, unsigned) { return FIO_ENODEV; }
};

// The devices registered by name (part of the host's state).
struct DeviceRegistry {
  std::map<std::string, std::shared_ptr<Device>> byName;
};

// Registers (or replaces) the device under its name; unregistering closes
// nothing: open descriptors keep their DeviceFile.
void registerDevice(const std::string& name, std::shared_ptr<Device> device);
void unregisterDevice(const std::string& name);
std::shared_ptr<Device> findDevice(const std::string& name);
// Drops every device and closes every descriptor (an IOP reset).
void unregisterAllDevices();

// Splits "mass0:/x" into "mass", 0 and "/x"; "host:x" into "host", 0, "x".
// False when the text has no device prefix.
bool splitDevicePath(const char* path, std::string* name, int* unit, std::string* rest);
