// The disc file system: devices "cdrom0:" (served by the ROM) and "cdfs:"
// (driver CDVD) and the folder service, all reading the disc now in the
// drive. Read-only.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/cdvd.h"
#include "platform/host/disc/drive.h"
#include "platform/host/fileio/device.h"
#include "platform/host/disc/tray.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/setup.h"
#include "platform/iop.h"

namespace {

void fillStat(const DiscEntry& e, IoStat* st) {
  std::memset(st, 0, sizeof *st);
  // Directories and files get fixed modes; the 64-bit size is split into two halves, so 5 GiB
  // (0x140000000) gives size 0x40000000 and hisize 1.
  st->mode = e.isDir ? (FIO_S_IFDIR | 0x16D) : (FIO_S_IFREG | 0x124);
  st->size = static_cast<uint32_t>(e.size);
  st->hisize = static_cast<uint32_t>(e.size >> 32);
  // The entry's eight time bytes go unchanged into the creation, access and change times alike.
  std::memcpy(st->ctime, e.time, 8);
  std::memcpy(st->atime, e.time, 8);
  std::memcpy(st->mtime, e.time, 8);
}

// An open disc file or directory; it shares ownership of the medium, so the medium outlives the
// file.
class DiscFile : public DeviceFile {
 public:
  DiscFile(std::shared_ptr<DiscMedium> medium, DiscEntry entry) : medium_(std::move(medium)), entry_(std::move(entry)) {
    // A directory is listed once, when it is opened; dread then walks that snapshot.
    if (entry_.isDir) medium_->list(entry_, &entries_);
  }

  int read(void* buf, int size) override {
    if (entry_.isDir) return FIO_EISDIR;
    if (size < 0) return FIO_EINVAL;
    int got = medium_->readFile(entry_, pos_, buf, size);
    // The position advances only by the bytes actually read; an error count is passed back and
    // leaves it where it was.
    if (got > 0) pos_ += static_cast<uint64_t>(got);
    return got;
  }

  int64_t lseek(int64_t offset, int whence) override {
    if (entry_.isDir) return FIO_EISDIR;
    // An unknown whence gives base -1 and fails; SEEK_END with offset -10 on a 100-byte file gives
    // 90, and seeking past the end is allowed.
    int64_t base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? static_cast<int64_t>(pos_)
                 : whence == FIO_SEEK_END ? static_cast<int64_t>(entry_.size) : -1;
    if (base < 0 || base + offset < 0) return FIO_EINVAL;
    pos_ = static_cast<uint64_t>(base + offset);
    return static_cast<int64_t>(pos_);
  }

  int dread(IoDirent* out) override {
    if (!entry_.isDir) return FIO_ENOTDIR;
    // Returns 1 for each entry and 0 once all are read; every later call keeps returning 0.
    if (next_ >= entries_.size()) return 0;
    const DiscEntry& e = entries_[next_++];
    std::memset(out, 0, sizeof *out);
    fillStat(e, &out->stat);
    // A name longer than the entry's buffer is cut to fit.
    std::snprintf(out->name, sizeof out->name, "%s", e.name.c_str());
    return 1;
  }

 private:
  std::shared_ptr<DiscMedium> medium_;
  DiscEntry entry_;
  uint64_t pos_ = 0;
  std::vector<DiscEntry> entries_;
  size_t next_ = 0;
};

class DiscDevice : public Device {
 public:
  int open(int, const char* path, int flags, int, std::unique_ptr<DeviceFile>* out) override {
    // The access mode in the low two bits must be read-only, and any create, truncate or append
    // flag makes the open fail with a read-only error.
    if ((flags & 3) != FIO_O_RDONLY || (flags & (FIO_O_CREAT | FIO_O_TRUNC | FIO_O_APPEND))) return FIO_EROFS;
    DiscEntry e;
    auto medium = find(path, &e);
    if (!medium) return lastError_;
    if (e.isDir) return FIO_EISDIR;
    *out = std::make_unique<DiscFile>(medium, e);
    return 0;
  }

  int dopen(int, const char* path, std::unique_ptr<DeviceFile>* out) override {
    DiscEntry e;
    auto medium = find(path, &e);
    if (!medium) return lastError_;
    if (!e.isDir) return FIO_ENOTDIR;
    *out = std::make_unique<DiscFile>(medium, e);
    return 0;
  }

  int getstat(int, const char* path, IoStat* st) override {
    DiscEntry e;
    if (!find(path, &e)) return lastError_;
    fillStat(e, st);
    return 0;
  }

  int chstat(int, const char*, const IoStat*, unsigned) override { return FIO_EROFS; }
  int mkdir(int, const char*, int) override { return FIO_EROFS; }
  int rmdir(int, const char*) override { return FIO_EROFS; }
  int remove(int, const char*) override { return FIO_EROFS; }
  int rename(int, const char*, const char*) override { return FIO_EROFS; }

 private:
  // Sets lastError_ on failure, so every caller returns the reason found here: no device when the
  // drive holds no disc, else the lookup's own error.
  std::shared_ptr<DiscMedium> find(const char* path, DiscEntry* e) {
    auto medium = hostDiscMedium();
    if (!medium) {
      lastError_ = FIO_ENODEV;
      return nullptr;
    }
    int r = medium->lookup(path ? path : "", e);
    if (r < 0) {
      lastError_ = r;
      return nullptr;
    }
    return medium;
  }

  int lastError_ = FIO_ENOENT;
};

bool cdvdLoaded() { return iopDriverLoaded("CDVD"); }

bool hasExtension(const std::string& name, const char* extensions) {
  // A null or empty list accepts every name; otherwise the name's tail must equal it, ignoring
  // case, so "GAME.ELF" matches ".elf".
  if (!extensions || !*extensions) return true;
  size_t n = std::strlen(extensions);
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[name.size() - n + i])) !=
        std::toupper(static_cast<unsigned char>(extensions[i])))
      return false;
  }
  return true;
}

}  // namespace

int cdfsBind() { return cdvdLoaded() ? 0 : -1; }

int cdfsFlushCache() { return cdvdLoaded() ? 0 : -1; }

int cdfsDiskReady(int mode) { return cdvdLoaded() ? cdDiskReady(mode) : -1; }

int cdfsGetDir(const char* path, const char* extensions, int flags, CdfsDirEntry* entries, unsigned maxEntries) {
  // Fails with -1 until the CDVD driver is loaded, like the other cdfs calls.
  if (!cdvdLoaded()) return -1;
  auto medium = hostDiscMedium();
  if (!medium) return FIO_ENODEV;
  DiscEntry dir;
  if (int r = medium->lookup(path ? path : "", &dir); r < 0) return r;
  std::vector<DiscEntry> list;
  if (int r = medium->list(dir, &list); r < 0) return r;
  unsigned count = 0;
  for (const auto& e : list) {
    // Stops at maxEntries; entries that fail the type or extension filter take no slot.
    if (count >= maxEntries) break;
    if (e.isDir ? !(flags & CDFS_GET_DIRS) : !(flags & CDFS_GET_FILES)) continue;
    // The extension filter applies to files only; directories pass whenever directories are asked
    // for.
    if (!e.isDir && !hasExtension(e.name, extensions)) continue;
    CdfsDirEntry& out = entries[count++];
    std::memset(&out, 0, sizeof out);
    out.lsn = e.lsn;
    out.size = static_cast<uint32_t>(e.size);
    out.properties = e.isDir ? CDFS_PROP_DIR : 0;
    std::snprintf(out.name, sizeof out.name, "%s", e.name.c_str());
    std::memcpy(out.date, e.time + 4, 4);
  }
  return static_cast<int>(count);
}

void hostSetupDisc(const std::string& root) {
  // "cdrom" is registered as a ROM service and "cdfs" only when the CDVD driver loads; both are
  // new devices reading the same drive.
  hostSetDiscRoot(root);
  // "cdrom0:" is the ROM's: a program started from the disc reads its
  // settings there before it loads any module. "cdfs:" comes with the module.
  registerRomService("cdrom", [] { registerDevice("cdrom", std::make_shared<DiscDevice>()); });
  registerDriver("CDVD", [](const char*, int) {
    registerDevice("cdfs", std::make_shared<DiscDevice>());
    return 0;
  });
  // The DVD-video enabler has nothing to do on the host drive.
  registerDriver("ALLOWDVDV", [](const char*, int) { return 0; });
  // Registers a getter and setter under "disc" that carry the disc override as text.
  registerIopState("disc", [] { return hostDiscOverride(); },
                   [](const std::string& text) { hostSetDiscOverride(text); });
}
