/*
 * Runs the partition operations on the console disk image. Each operation loads the APA chain
 * fresh from the image path in the shared host state and maps a missing or unformatted disk to an
 * error. It refuses partitions that have open descriptors or mounted PFS file systems, stamps the
 * change with the local time, and commits it through apaCommit. After a create or a format,
 * hddMakePfs lays an empty file system into PFS partitions.
 */
#include "platform/host/hdd/disk.h"

#include <errno.h>

#include "platform/clock.h"
#include "platform/fileio.h"
#include "platform/host/hdd/pfs/mkfs.h"
#include "platform/host/system/host_state.h"

// The disk's state lives inside the host state, so every function here reads the same image path
// and open-partition counts.
HddHost& hddHost() { return hostState().hdd; }

void hddHostSetRoot(const std::string& root) {
  // imagePath stays empty until a root is set, and hddLoad and hddFormatDisk treat an empty path
  // as no disk.
  hddHost().imagePath = root + "/hdd0.img";
}

ApaState hddLoad(ApaImage* image, ApaDisk* disk) {
  // An image that fails to open counts as no disk, whatever the open error was.
  if (hddHost().imagePath.empty() || image->open(hddHost().imagePath) < 0) return ApaState::NoDisk;
  return apaLoad(*image, disk);
}

int hddLoadFormatted(ApaImage* image, ApaDisk* disk) {
  // Formatted is the only other state, so the default case is success.
  switch (hddLoad(image, disk)) {
    case ApaState::NoDisk: return FIO_ENODEV;
    case ApaState::Unformatted: return FIO_EIO;
    default: return 0;
  }
}

namespace {

// Open counts are keyed by the main partition's start sector, not its id, so the lookup goes
// through the chain. A missing id or a count of zero both count as not open.
bool isOpen(const ApaDisk& disk, const std::string& id) {
  int mi = apaFindMain(disk, id);
  if (mi < 0) return false;
  auto it = hddHost().openPartitions.find(disk.chain[mi].start());
  return it != hddHost().openPartitions.end() && it->second > 0;
}

void stamp(uint8_t now[8]) { platformLocalTime(now); }

}  // namespace

int hddMakePfs(const std::string& id) {
  // The image is held by a shared pointer, the form in which it is handed to pfs::mkfs.
  auto image = std::make_shared<ApaImage>();
  ApaDisk disk;
  int r = hddLoadFormatted(image.get(), &disk);
  if (r < 0) return r;
  int mi = apaFindMain(disk, id);
  if (mi < 0) return FIO_ENOENT;
  // Only an intact PFS-type main partition gets a file system; anything else gives EINVAL.
  if (disk.chain[mi].type() != APA_TYPE_PFS || !apaPartitionIntact(disk, mi)) return FIO_EINVAL;
  // A mounted partition would have its live file system overwritten, so it is refused.
  if (pfsPartitionMounted(disk.chain[mi].start())) return FIO_EBUSY;
  uint8_t now[8];
  stamp(now);
  return pfs::mkfs(image, pfs::piecesOf(disk, mi), now);
}

int hddCreate(const std::string& id, uint32_t sizeMb, uint16_t type, bool withFileSystem) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  uint8_t now[8];
  stamp(now);
  // A non-negative mb is kept and becomes the call's result once the commit succeeds.
  int mb = apaCreate(&disk, id, sizeMb, type, now);
  if (mb < 0) return mb;
  if ((r = apaCommit(image, &disk)) < 0) return r;
  // A new partition holds an empty file system at once, as the console's tools make it.
  if (withFileSystem && type == APA_TYPE_PFS && (r = hddMakePfs(id)) < 0) return r;
  return mb;
}

int hddRemove(const std::string& id) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  if (isOpen(disk, id)) return FIO_EBUSY;
  // A mounted file system (and the files open on it) would write into whatever
  // takes the partition's place.
  int mi = apaFindMain(disk, id);
  // A missing id skips this check and is left to apaRemove.
  if (mi >= 0 && pfsPartitionMounted(disk.chain[mi].start())) return FIO_EBUSY;
  uint8_t now[8];
  stamp(now);
  if ((r = apaRemove(&disk, id, now)) < 0) return r;
  return apaCommit(image, &disk);
}

int hddRename(const std::string& oldId, const std::string& newId) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  // Renaming to the same id writes nothing: it succeeds when the partition exists and gives ENOENT
  // otherwise.
  if (oldId == newId) return apaFindMain(disk, oldId) >= 0 ? 0 : FIO_ENOENT;
  if (isOpen(disk, oldId)) return FIO_EBUSY;
  uint8_t now[8];
  stamp(now);
  if ((r = apaRename(&disk, oldId, newId, now)) < 0) return r;
  if ((r = apaCommit(image, &disk)) < 0) return r;
  // Mounts learn the new name only after the commit succeeded, so a failed commit leaves them
  // under the old name.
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
  // The image is opened directly rather than through hddLoad, so an unformatted or damaged image
  // can still be formatted.
  if (hddHost().imagePath.empty() || image.open(hddHost().imagePath) < 0) return FIO_ENODEV;
  // An open descriptor on any partition refuses the whole format.
  for (const auto& [start, count] : hddHost().openPartitions)
    if (count > 0) return FIO_EBUSY;
  if (pfsAnyMounted()) return FIO_EBUSY;
  ApaDisk disk;
  // The fresh chain is left in disk. hddMakePfs then reloads the image on its own for each PFS
  // main.
  int r = apaFormatImage(image, &disk);
  if (r < 0) return r;
  // The system partitions get empty file systems, as the console's own format gives them.
  for (const ApaBlock& h : disk.chain)
    if (h.isMain() && h.type() == APA_TYPE_PFS && (r = hddMakePfs(h.id())) < 0) return r;
  return 0;
}
