// Card images kept in host files, written through at once (no buffering of our own).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fileio.h"
#include "platform/host/mc/image_store.h"

namespace mcfs {
namespace {

// An ImageStore over a host descriptor it owns. It uses positioned pread and pwrite, so no file
// position is shared. known_ holds the file's identity, size and modification time as of opening
// and of each successful write, and sameFile compares against it.
class HostImageStore final : public ImageStore {
 public:
  HostImageStore(int fd, bool writable) : fd_(fd), writable_(writable) { note(); }
  ~HostImageStore() override { ::close(fd_); }

  int64_t size() override {
    struct stat st;
    // A failed fstat is reported as FIO_EIO in place of a size.
    if (::fstat(fd_, &st) != 0) return FIO_EIO;
    return st.st_size;
  }

  int readAt(uint64_t offset, void* buf, size_t len) override {
    auto* p = static_cast<uint8_t*>(buf);
    while (len > 0) {
      ssize_t n = ::pread(fd_, p, len, static_cast<off_t>(offset));
      // Interrupted calls are retried; end of file or any other error gives FIO_EIO.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return FIO_EIO;
      p += n, offset += static_cast<uint64_t>(n), len -= static_cast<size_t>(n);
    }
    return 0;
  }

  int writeAt(uint64_t offset, const void* buf, size_t len) override {
    if (!writable_) return FIO_EROFS;
    auto* p = static_cast<const uint8_t*>(buf);
    while (len > 0) {
      ssize_t n = ::pwrite(fd_, p, len, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      // Only ENOSPC keeps its own code; every other failure is FIO_EIO.
      if (n <= 0) return errno == ENOSPC ? FIO_ENOSPC : FIO_EIO;
      p += n, offset += static_cast<uint64_t>(n), len -= static_cast<size_t>(n);
    }
    // Refreshing known_ after our own write keeps sameFile true for our changes; only later
    // outside changes make it false.
    note();
    return 0;
  }

  bool writable() const override { return writable_; }
  bool hostFile(HostFileId* out) override { return hostFileIdOf(fd_, out); }

  bool sameFile(const std::string& hostPath) override {
    struct stat st;
    // A path that no longer exists is not the same file.
    if (::stat(hostPath.c_str(), &st) != 0) return false;
    // Device, inode, size and nanosecond modification time must all match; for example, a file
    // replaced by rename gets a new inode, and an outside write in place changes the time or size.
    return st.st_dev == known_.st_dev && st.st_ino == known_.st_ino && st.st_size == known_.st_size &&
           st.st_mtim.tv_sec == known_.st_mtim.tv_sec && st.st_mtim.tv_nsec == known_.st_mtim.tv_nsec;
  }

 private:
  void note() {
    // On failure known_ is cleared rather than left holding stale values.
    if (::fstat(fd_, &known_) != 0) known_ = {};
  }
  struct stat known_ = {};
  int fd_;
  bool writable_;
};

}  // namespace

std::unique_ptr<ImageStore> openHostImage(const std::string& hostPath, bool readOnly, int* error) {
  int fd = -1;
  bool writable = false;
  // Read-write is tried first; when that fails, or readOnly is set, it falls back to read-only, so
  // a write-protected file still opens but with writable() false.
  if (!readOnly) {
    fd = ::open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
    writable = fd >= 0;
  }
  if (fd < 0) fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing file keeps ENOENT; every other open failure is reported as FIO_EACCES.
    if (error) *error = errno == ENOENT ? FIO_ENOENT : FIO_EACCES;
    return nullptr;
  }
  struct stat st;
  // Directories and other non-regular files are refused with FIO_EINVAL after their descriptor is
  // closed.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = FIO_EINVAL;
    return nullptr;
  }
  return std::make_unique<HostImageStore>(fd, writable);
}

}  // namespace mcfs
