#include "platform/host/hdd/disk.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/fileio.h"

HddHost& hddHost() {
  static HddHost host;
  return host;
}

void hddHostSetRoot(const std::string& root) {
  hddHost().imagePath = root + "/hdd0.img";
  hddHost().pfsFolder = root + "/hdd0.pfs";
}

ApaState hddLoad(ApaImage* image, ApaDisk* disk) {
  if (hddHost().imagePath.empty() || image->open(hddHost().imagePath) < 0) return ApaState::NoDisk;
  return apaLoad(*image, disk);
}

int hddLoadFormatted(ApaImage* image, ApaDisk* disk) {
  switch (hddLoad(image, disk)) {
    case ApaState::NoDisk: return FIO_ENODEV;
    case ApaState::Unformatted: return FIO_EIO;
    default: return 0;
  }
}

namespace {

int openPfsRoot(HostFd* root, bool create) {
  if (create && ::mkdir(hddHost().pfsFolder.c_str(), 0755) != 0 && errno != EEXIST) return confineError(errno);
  return confineOpenRoot(hddHost().pfsFolder, root);
}

bool isOpen(const ApaDisk& disk, const std::string& id) {
  int mi = apaFindMain(disk, id);
  if (mi < 0) return false;
  auto it = hddHost().openPartitions.find(disk.chain[mi].start());
  return it != hddHost().openPartitions.end() && it->second > 0;
}

void stamp(uint8_t now[8]) { platformLocalTime(now); }

}  // namespace

int hddOpenPfsFolder(const std::string& id, HostFd* folder) {
  if (!apaValidId(id)) return FIO_ENOENT;
  HostFd root;
  int r = openPfsRoot(&root, false);
  if (r < 0) return r;
  return confineOpen(root.get(), {id}, O_RDONLY | O_DIRECTORY, 0, folder);
}

int64_t hddUsableBytes(const ApaDisk& disk, int mainIndex) {
  const ApaBlock& m = disk.chain[mainIndex];
  int64_t sectors = m.length() > 0x2000 ? m.length() - 0x2000 : 0;
  for (uint32_t k = 0; k < m.nsub() && k < kApaMaxSubs; k++)
    if (m.subLength(k) > 2) sectors += m.subLength(k) - 2;
  return sectors * 512;
}

int hddCreate(const std::string& id, uint32_t sizeMb, uint16_t type, bool withFileSystem) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  uint8_t now[8];
  stamp(now);
  int mb = apaCreate(&disk, id, sizeMb, type, now);
  if (mb < 0) return mb;
  HostFd root;
  if (withFileSystem && type == APA_TYPE_PFS && (r = openPfsRoot(&root, true)) < 0) return r;
  if ((r = apaCommit(image, &disk)) < 0) return r;
  // An existing folder of that name (left by another tool) is kept as the file system.
  if (root.valid() && ::mkdirat(root.get(), id.c_str(), 0755) != 0 && errno != EEXIST) return confineError(errno);
  return mb;
}

int hddRemove(const std::string& id) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  if (isOpen(disk, id)) return FIO_EBUSY;
  uint8_t now[8];
  stamp(now);
  if ((r = apaRemove(&disk, id, now)) < 0) return r;
  if ((r = apaCommit(image, &disk)) < 0) return r;
  pfsPartitionRemoved(id);
  HostFd root;
  if (apaValidId(id) && openPfsRoot(&root, false) == 0) {
    struct stat st;
    if (::fstatat(root.get(), id.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) confineRemoveTree(root.get(), id);
  }
  return 0;
}

int hddRename(const std::string& oldId, const std::string& newId) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  if (oldId == newId) return apaFindMain(disk, oldId) >= 0 ? 0 : FIO_ENOENT;
  if (isOpen(disk, oldId)) return FIO_EBUSY;
  uint8_t now[8];
  stamp(now);
  if ((r = apaRename(&disk, oldId, newId, now)) < 0) return r;
  // The files move with the partition; a folder already named like the new
  // partition is never overwritten.
  HostFd root;
  bool moved = false;
  struct stat st;
  if (openPfsRoot(&root, false) == 0 && apaValidId(oldId) &&
      ::fstatat(root.get(), oldId.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (::renameat2(root.get(), oldId.c_str(), root.get(), newId.c_str(), RENAME_NOREPLACE) != 0)
      return confineError(errno);
    moved = true;
  }
  if ((r = apaCommit(image, &disk)) < 0) {
    if (moved) ::renameat2(root.get(), newId.c_str(), root.get(), oldId.c_str(), RENAME_NOREPLACE);
    return r;
  }
  pfsPartitionRenamed(oldId, newId);
  return 0;
}

int hddExpand(const std::string& id, uint32_t extraMb) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  uint8_t now[8];
  stamp(now);
  int mb = apaExpand(&disk, id, extraMb, now);
  if (mb < 0) return mb;
  if ((r = apaCommit(image, &disk)) < 0) return r;
  return mb;
}

int hddFormatDisk() {
  ApaImage image;
  if (hddHost().imagePath.empty() || image.open(hddHost().imagePath) < 0) return FIO_ENODEV;
  for (const auto& [start, count] : hddHost().openPartitions)
    if (count > 0) return FIO_EBUSY;
  ApaDisk disk;
  int r = apaFormatImage(image, &disk);
  if (r < 0) return r;
  pfsAllRemoved();
  HostFd root;
  if ((r = openPfsRoot(&root, true)) < 0) return r;
  // Every file system on the disk goes with the format.
  std::vector<std::string> old;
  int fd = ::openat(root.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr) {
    while (dirent* e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") old.push_back(e->d_name);
    ::closedir(d);
  } else if (fd >= 0) {
    ::close(fd);
  }
  for (const auto& name : old) confineRemoveTree(root.get(), name);
  for (const ApaBlock& h : disk.chain)
    if (h.type() == APA_TYPE_PFS && ::mkdirat(root.get(), h.id().c_str(), 0755) != 0 && errno != EEXIST)
      return confineError(errno);
  return 0;
}
