// "rom0:": the console's ROM files, kept in the root's rom0/ folder (read-only).
#include "platform/host/system/rom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/fileio/device.h"

namespace {

struct RomFile : DeviceFile {
  // Owns one host descriptor opened read-only; the destructor closes it, so a file released
  // without close still lets go of it.
  explicit RomFile(int fd) : fd(fd) {}
  ~RomFile() override { close(); }
  int read(void* buf, int n) override {
    ssize_t r = ::read(fd, buf, static_cast<size_t>(n));
    return r < 0 ? FIO_EIO : static_cast<int>(r);
  }
  int64_t lseek(int64_t off, int whence) override {
    // FIO_SEEK_SET and FIO_SEEK_CUR map by name and any other whence to SEEK_END. A host failure
    // becomes FIO_EINVAL.
    off_t r = ::lseek(fd, off, whence == FIO_SEEK_SET ? SEEK_SET : whence == FIO_SEEK_CUR ? SEEK_CUR : SEEK_END);
    return r < 0 ? int64_t{FIO_EINVAL} : int64_t{r};
  }
  int close() override {
    if (fd >= 0) ::close(fd);
    // Setting fd to -1 makes a second close, the destructor's included, do nothing.
    fd = -1;
    return 0;
  }
  int fd;
};

// ROM names are plain file names: no folders, nothing that leaves rom0/.
bool validRomName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos;
}

struct RomDevice : Device {
  explicit RomDevice(std::string dir) : dir(std::move(dir)) {}
  std::string hostPath(const char* path) const {
    std::string name = path;
    while (!name.empty() && (name[0] == '/' || name[0] == '\\')) name.erase(0, 1);
    return validRomName(name) ? dir + "/" + name : std::string();
  }
  int open(int unit, const char* path, int flags, int, std::unique_ptr<DeviceFile>* out) override {
    if (unit != 0) return FIO_ENODEV;
    // Any access mode other than read-only is refused with FIO_EROFS.
    if ((flags & FIO_O_RDWR) != FIO_O_RDONLY) return FIO_EROFS;
    std::string host = hostPath(path);
    if (host.empty()) return FIO_ENOENT;
    // O_NOFOLLOW refuses a symbolic link as the last name, and the fstat check below refuses
    // folders and devices, so only regular files in rom0/ open.
    int fd = ::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return FIO_ENOENT;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return FIO_ENOENT;
    }
    *out = std::make_unique<RomFile>(fd);
    return 0;
  }
  int getstat(int unit, const char* path, IoStat* stat) override {
    if (unit != 0) return FIO_ENODEV;
    std::string host = hostPath(path);
    struct stat st;
    // lstat matches open's O_NOFOLLOW: a link is not reported as a regular file.
    if (host.empty() || lstat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FIO_ENOENT;
    *stat = IoStat{};
    stat->mode = FIO_S_IFREG;
    // The size is cut to 32 bits.
    stat->size = static_cast<uint32_t>(st.st_size);
    return 0;
  }
  std::string dir;
};

}  // namespace

void hostInstallRom(const std::string& root) {
  registerDevice("rom", std::make_shared<RomDevice>(root + "/rom0"));
}
