// Card images kept on another console device (a virtual card's image on "mass:",
// "pfs0:", "host:" ...), reached through the file I/O service like any program would.
#include "platform/fileio.h"
#include "platform/host/fileio/device_table.h"
#include "platform/host/mc/image_store.h"

namespace mcfs {
namespace {

// An ImageStore over one descriptor from the file I/O service. It owns the descriptor and closes
// it when destroyed. Each transfer first seeks to its offset and then reads or writes from there,
// so every call moves the descriptor's position.
class DeviceImageStore final : public ImageStore {
 public:
  DeviceImageStore(int fd, bool writable) : fd_(fd), writable_(writable) {}
  ~DeviceImageStore() override { fioClose(fd_); }

  int64_t size() override {
    // The size comes from seeking to the end, which leaves the position there; readAt and writeAt
    // seek again before they transfer, so they do not depend on it.
    return fioLseek64(fd_, 0, FIO_SEEK_END);
  }

  int readAt(uint64_t offset, void* buf, size_t len) override {
    // A seek that lands anywhere but the asked offset, a negative error included, is reported as
    // FIO_EIO.
    if (fioLseek64(fd_, static_cast<int64_t>(offset), FIO_SEEK_SET) != static_cast<int64_t>(offset))
      return FIO_EIO;
    auto* p = static_cast<uint8_t*>(buf);
    while (len > 0) {
      // Transfers go in pieces of at most 1 << 30 bytes so each length fits the int the service
      // takes; for example, 3 GiB takes three reads.
      int chunk = len > (1u << 30) ? (1 << 30) : static_cast<int>(len);
      int n = fioRead(fd_, p, chunk);
      // A read of zero bytes (end of file) or an error returns FIO_EIO, so a short image never
      // yields partial data as success.
      if (n <= 0) return FIO_EIO;
      p += n, len -= static_cast<size_t>(n);
    }
    return 0;
  }

  int writeAt(uint64_t offset, const void* buf, size_t len) override {
    // A store opened read-only refuses writes before any seek is made.
    if (!writable_) return FIO_EROFS;
    if (fioLseek64(fd_, static_cast<int64_t>(offset), FIO_SEEK_SET) != static_cast<int64_t>(offset))
      return FIO_EIO;
    auto* p = static_cast<const uint8_t*>(buf);
    while (len > 0) {
      int chunk = len > (1u << 30) ? (1 << 30) : static_cast<int>(len);
      int n = fioWrite(fd_, p, chunk);
      // Only running out of space keeps its own code; every other failure becomes FIO_EIO, and a
      // zero-byte write counts as failure so the loop cannot spin.
      if (n < 0) return n == FIO_ENOSPC ? FIO_ENOSPC : FIO_EIO;
      if (n == 0) return FIO_EIO;
      p += n, len -= static_cast<size_t>(n);
    }
    return 0;
  }

  bool writable() const override { return writable_; }
  bool hostFile(HostFileId* out) override { return descriptorHostFile(fd_, out); }

 private:
  int fd_;
  bool writable_;
};

}  // namespace

// Unlike the host store there is no read-only fallback: a failed open leaves the service's
// negative code in *error, when given, and yields null.
std::unique_ptr<ImageStore> openDeviceImage(const std::string& devicePath, bool readOnly, int* error) {
  int fd = fioOpen(devicePath.c_str(), readOnly ? FIO_O_RDONLY : FIO_O_RDWR);
  if (fd < 0) {
    if (error) *error = fd;
    return nullptr;
  }
  return std::make_unique<DeviceImageStore>(fd, !readOnly);
}

}  // namespace mcfs
