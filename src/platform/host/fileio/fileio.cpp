// The file I/O service: paths go to their device, descriptors to their file.
#include "platform/fileio.h"

#include "platform/host/fileio/device.h"
#include "platform/host/fileio/device_table.h"
#include "platform/host/system/host_state.h"

namespace {

// Descriptors run from 3 to 130. Numbers 0 to 2 are never handed out.
constexpr int kMaxDescriptors = 128;

std::map<int, std::unique_ptr<DeviceFile>>& descriptors() { return hostState().descriptors.files; }

struct Target {
  std::shared_ptr<Device> device;
  std::string name;
  int unit = 0;
  std::string rest;
};

// Finds the device of a path; the result's device is null when none answers.
Target resolve(const char* path) {
  // A path without a device prefix, or naming an unregistered device, leaves device null; each
  // caller answers that with FIO_ENODEV.
  Target t;
  if (splitDevicePath(path, &t.name, &t.unit, &t.rest)) t.device = findDevice(t.name);
  return t;
}

}  // namespace

// The lowest free number from 3 up is taken, so a closed number is reused first. When all 128 are
// in use, the file is closed and dropped here and the caller gets FIO_EMFILE.
int addDescriptor(std::unique_ptr<DeviceFile> file) {
  auto& table = descriptors();
  for (int fd = 3; fd < kMaxDescriptors + 3; ++fd) {
    if (!table.count(fd)) {
      table[fd] = std::move(file);
      return fd;
    }
  }
  file->close();
  return FIO_EMFILE;
}

DeviceFile* findDescriptor(int fd) {
  auto it = descriptors().find(fd);
  return it == descriptors().end() ? nullptr : it->second.get();
}

// The entry is erased even when the file's close() fails, and that failure is what the caller gets
// back.
int closeDescriptor(int fd) {
  auto it = descriptors().find(fd);
  if (it == descriptors().end()) return FIO_EBADF;
  int r = it->second->close();
  descriptors().erase(it);
  return r;
}

bool descriptorHostFile(int fd, HostFileId* out) {
  DeviceFile* f = findDescriptor(fd);
  return f && f->hostFile(out);
}

void closeAllDescriptors() {
  for (auto& [fd, file] : descriptors()) file->close();
  descriptors().clear();
}

// A device that reports success without producing a file is answered with FIO_EIO, so the table
// never holds a null file.
int fioOpen(const char* path, int flags, int mode) {
  Target t = resolve(path);
  if (!t.device) return FIO_ENODEV;
  std::unique_ptr<DeviceFile> file;
  int r = t.device->open(t.unit, t.rest.c_str(), flags, mode, &file);
  if (r < 0) return r;
  if (!file) return FIO_EIO;
  return addDescriptor(std::move(file));
}

int fioClose(int fd) { return closeDescriptor(fd); }

int fioRead(int fd, void* buf, int size) {
  DeviceFile* f = findDescriptor(fd);
  if (!f) return FIO_EBADF;
  if (size < 0) return FIO_EINVAL;
  return f->read(buf, size);
}

int fioWrite(int fd, const void* buf, int size) {
  DeviceFile* f = findDescriptor(fd);
  if (!f) return FIO_EBADF;
  if (size < 0) return FIO_EINVAL;
  return f->write(buf, size);
}

int64_t fioLseek64(int fd, int64_t offset, int whence) {
  DeviceFile* f = findDescriptor(fd);
  if (!f) return FIO_EBADF;
  if (whence < FIO_SEEK_SET || whence > FIO_SEEK_END) return FIO_EINVAL;
  return f->lseek(offset, whence);
}

// The current position is saved before moving, so that a result past 0x7FFFFFFF can be undone.
// Example: at 100, lseek(0x7FFFFFF0, SEEK_CUR) would reach 0x80000054, so the file is put back at
// 100 and FIO_EFBIG is returned. When the position could not be read, no restore is tried.
int fioLseek(int fd, int offset, int whence) {
  DeviceFile* f = findDescriptor(fd);
  if (!f) return FIO_EBADF;
  if (whence < FIO_SEEK_SET || whence > FIO_SEEK_END) return FIO_EINVAL;
  const int64_t from = f->lseek(0, FIO_SEEK_CUR);
  int64_t r = f->lseek(offset, whence);
  if (r > 0x7FFFFFFF) {
    // The answer does not fit: the position stays where it was.
    if (from >= 0) f->lseek(from, FIO_SEEK_SET);
    return FIO_EFBIG;
  }
  return static_cast<int>(r);
}

int fioIoctl(int fd, int cmd, void* arg) {
  DeviceFile* f = findDescriptor(fd);
  return f ? f->ioctl(cmd, arg) : FIO_EBADF;
}

int fioIoctl2(int fd, int cmd, void* arg, unsigned argLen, void* buf, unsigned bufLen) {
  DeviceFile* f = findDescriptor(fd);
  return f ? f->ioctl2(cmd, arg, argLen, buf, bufLen) : FIO_EBADF;
}

int fioDopen(const char* path) {
  Target t = resolve(path);
  if (!t.device) return FIO_ENODEV;
  std::unique_ptr<DeviceFile> dir;
  int r = t.device->dopen(t.unit, t.rest.c_str(), &dir);
  if (r < 0) return r;
  if (!dir) return FIO_EIO;
  return addDescriptor(std::move(dir));
}

int fioDread(int fd, IoDirent* entry) {
  DeviceFile* f = findDescriptor(fd);
  return f ? f->dread(entry) : FIO_EBADF;
}

int fioDclose(int fd) { return closeDescriptor(fd); }

int fioGetstat(const char* path, IoStat* stat) {
  Target t = resolve(path);
  return t.device ? t.device->getstat(t.unit, t.rest.c_str(), stat) : FIO_ENODEV;
}

int fioChstat(const char* path, const IoStat* stat, unsigned mask) {
  Target t = resolve(path);
  return t.device ? t.device->chstat(t.unit, t.rest.c_str(), stat, mask) : FIO_ENODEV;
}

int fioMkdir(const char* path, int mode) {
  Target t = resolve(path);
  return t.device ? t.device->mkdir(t.unit, t.rest.c_str(), mode) : FIO_ENODEV;
}

int fioRmdir(const char* path) {
  Target t = resolve(path);
  return t.device ? t.device->rmdir(t.unit, t.rest.c_str()) : FIO_ENODEV;
}

int fioRemove(const char* path) {
  Target t = resolve(path);
  return t.device ? t.device->remove(t.unit, t.rest.c_str()) : FIO_ENODEV;
}

// Both paths must name the same device and unit, or FIO_EXDEV is returned. "mass0:/a" to "/b"
// stays on mass0, while "mass0:/a" to "mass1:/b" is refused.
int fioRename(const char* oldPath, const char* newPath) {
  Target from = resolve(oldPath);
  if (!from.device) return FIO_ENODEV;
  Target to;
  std::string rest;
  if (!splitDevicePath(newPath, &to.name, &to.unit, &to.rest)) {
    // A new name without a device stays on the old one.
    to.name = from.name;
    to.unit = from.unit;
    to.rest = newPath ? newPath : "";
  }
  if (to.name != from.name || to.unit != from.unit) return FIO_EXDEV;
  return from.device->rename(from.unit, from.rest.c_str(), to.rest.c_str());
}

// Only the mount point is resolved to a device. The block device text goes to that device
// verbatim, and a null one is passed as an empty string.
int fioMount(const char* mountPoint, const char* blockDevice, int flag) {
  Target t = resolve(mountPoint);
  return t.device ? t.device->mount(t.unit, blockDevice ? blockDevice : "", flag) : FIO_ENODEV;
}

int fioUmount(const char* mountPoint) {
  Target t = resolve(mountPoint);
  return t.device ? t.device->umount(t.unit) : FIO_ENODEV;
}

// Unlike mount and umount, devctl also receives the text after the colon along with the unit.
int fioDevctl(const char* name, int cmd, void* arg, unsigned argLen, void* buf, unsigned bufLen) {
  Target t = resolve(name);
  return t.device ? t.device->devctl(t.unit, t.rest.c_str(), cmd, arg, argLen, buf, bufLen)
                  : FIO_ENODEV;
}
