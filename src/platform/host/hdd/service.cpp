// The hard-disk service (platform/hdd.h) over the host disk.
#include "platform/hdd.h"

#include <cstdio>
#include <cstring>

#include "platform/fileio.h"
#include "platform/host/fileio/device.h"
#include "platform/host/hdd/disk.h"
#include "platform/host/hdd/pfs/fs.h"
#include "platform/host/hdd/pfs/mkfs.h"
#include "platform/iop.h"

namespace {

// Every public function below refuses with FIO_ENODEV while this returns false; the game-header
// functions check it through findGame.
bool driverLoaded() { return iopDriverLoaded("PS2HDD"); }

// "NAME" or "hdd0:NAME".
std::string partitionId(const char* name) {
  std::string device, rest;
  int unit = 0;
  // Anything that isn't an "hdd" unit 0 path is taken as a bare id; a null name gives an empty id.
  if (splitDevicePath(name, &device, &unit, &rest) && device == "hdd" && unit == 0) return rest;
  return name ? name : "";
}

int findGame(const char* name, ApaImage* image, ApaDisk* disk, uint32_t* lba) {
  if (!driverLoaded()) return FIO_ENODEV;
  int r = hddLoadFormatted(image, disk);
  if (r < 0) return r;
  int mi = apaFindMain(*disk, partitionId(name));
  if (mi < 0) return FIO_ENOENT;
  const ApaBlock& m = disk->chain[mi];
  if (m.type() != APA_TYPE_HDL) return FIO_EINVAL;
  // The game header is two sectors, so the partition must reach kApaGameHeaderSector + 2.
  if (!apaPartitionIntact(*disk, mi) || m.length() < kApaGameHeaderSector + 2) return FIO_EIO;
  *lba = m.start() + kApaGameHeaderSector;
  return 0;
}

}  // namespace

int hddCheckPresent() {
  if (!driverLoaded()) return FIO_ENODEV;
  ApaImage image;
  ApaDisk disk;
  // Only a missing disk counts as absent, so an unformatted disk still reports present.
  return hddLoad(&image, &disk) == ApaState::NoDisk ? FIO_ENODEV : 0;
}

int hddCheckFormatted() {
  if (!driverLoaded()) return FIO_ENODEV;
  ApaImage image;
  ApaDisk disk;
  return hddLoadFormatted(&image, &disk);
}

int64_t hddTotalSectors() {
  if (!driverLoaded()) return FIO_ENODEV;
  ApaImage image;
  ApaDisk disk;
  if (hddLoad(&image, &disk) == ApaState::NoDisk) return FIO_ENODEV;
  return image.sectors();
}

int hddMakeFilesystem(int sizeMb, const char* name, int) {
  if (!driverLoaded()) return FIO_ENODEV;
  if (sizeMb <= 0 || !name) return FIO_EINVAL;
  return hddCreate(partitionId(name), static_cast<uint32_t>(sizeMb), APA_TYPE_PFS, true);
}

int hddGetFilesystemList(HddFileSystem* list, int max) {
  if (!driverLoaded()) return FIO_ENODEV;
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  int count = 0;
  // The list must have room for max entries; partitions past that are left out of the count.
  for (size_t i = 0; i < disk.chain.size() && count < max; i++) {
    const ApaBlock& h = disk.chain[i];
    if (!h.isMain()) continue;
    HddFileSystem& fs = list[count++];
    std::memset(&fs, 0, sizeof fs);
    std::string id = h.id();
    std::memcpy(fs.id, id.data(), id.size());
    std::snprintf(fs.name, sizeof fs.name, "hdd0:%s", fs.id);
    fs.type = h.type();
    fs.accessible = apaPartitionIntact(disk, static_cast<int>(i)) ? 1 : 0;
    // A PFS partition whose file system cannot be read is inaccessible too.
    if (fs.accessible && h.type() == APA_TYPE_PFS) {
      // The probe mounts read-only from its own image opened from the path, and is dropped at the
      // end of the iteration.
      std::shared_ptr<pfs::Fs> probe;
      auto shared = std::make_shared<ApaImage>();
      if (shared->open(hddHost().imagePath) < 0 ||
          pfs::Fs::mount(shared, pfs::piecesOf(disk, static_cast<int>(i)), false, &probe) < 0)
        fs.accessible = 0;
    }
    fs.nsub = fs.accessible ? h.nsub() : 0;
    // 2048 sectors of 512 bytes make one MiB. An inaccessible partition reports only its main
    // piece's length.
    fs.sizeMb = static_cast<uint32_t>((fs.accessible ? apaPartitionSectors(disk, static_cast<int>(i)) : h.length()) / 2048);
    fs.start = h.start();
  }
  return count;
}

int hddExpandFilesystem(const HddFileSystem* fs, int extraMb) {
  if (!driverLoaded()) return FIO_ENODEV;
  if (!fs || extraMb <= 0) return FIO_EINVAL;
  // The id field is preferred, read up to 32 bytes even without a terminator; an empty one falls
  // back to the name.
  std::string id = fs->id[0] ? std::string(fs->id, strnlen(fs->id, 32)) : partitionId(fs->name);
  return hddExpand(id, static_cast<uint32_t>(extraMb));
}

int hddRemoveFilesystem(const char* name) {
  if (!driverLoaded()) return FIO_ENODEV;
  return hddRemove(partitionId(name));
}

int hddFormat() {
  if (!driverLoaded()) return FIO_ENODEV;
  return hddFormatDisk();
}

int hddReadGameHeader(const char* name, uint8_t header[kHddGameHeaderSize]) {
  ApaImage image;
  ApaDisk disk;
  uint32_t lba;
  int r = findGame(name, &image, &disk, &lba);
  return r < 0 ? r : image.read(lba, 2, header);
}

int hddWriteGameHeader(const char* name, const uint8_t header[kHddGameHeaderSize]) {
  ApaImage image;
  ApaDisk disk;
  uint32_t lba;
  int r = findGame(name, &image, &disk, &lba);
  if (r < 0) return r;
  // The header is written as two sectors and flushed before success is reported.
  if ((r = image.write(lba, 2, header)) < 0) return r;
  return image.flush();
}
