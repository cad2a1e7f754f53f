/*
 * Implements the "pfs" device, mapping each unit to a Mount that records the partition id, the
 * image path, the partition's start sector, the mount flag and a shared pfs::Fs. mount resolves
 * "hdd0:NAME", loads and checks the APA disk, and reuses the Fs of any other mount of the same
 * partition in the same image; otherwise it mounts a new one. Path calls go to the unit's Fs, and
 * changes pass through writableFs first. The current device is held weakly in the host state, so
 * the free functions see nothing once it is released. saveMounts and restoreMounts carry the mount
 * table as text.
 */
#include "platform/host/hdd/pfs_device.h"

#include <cstring>

#include "platform/host/hdd/disk.h"
#include "platform/host/hdd/pfs/mkfs.h"
#include "platform/host/system/hand_over_text.h"

namespace {

// Units 0 to 9.
constexpr int kMaxUnits = 10;

std::weak_ptr<PfsDevice>& current() { return hddHost().pfs; }

// The partition named by a mount's block device: "hdd0:NAME[,password]".
bool partitionOf(const char* blockDevice, std::string* id) {
  std::string device, rest;
  int unit = 0;
  // Only unit 0 of "hdd" is accepted, and only the id is kept from the open string.
  if (!splitDevicePath(blockDevice, &device, &unit, &rest) || device != "hdd" || unit != 0) return false;
  *id = apaParseOpenString(rest).id;
  return !id->empty();
}

// open uses this to refuse such flags on a read-only mount.
bool changes(int flags) { return (flags & FIO_O_WRONLY) || (flags & (FIO_O_CREAT | FIO_O_TRUNC | FIO_O_APPEND)); }

}  // namespace

std::shared_ptr<PfsDevice> pfsCurrentDevice() { return current().lock(); }
void pfsSetCurrentDevice(std::shared_ptr<PfsDevice> device) { current() = device; }

void pfsPartitionRenamed(const std::string& oldId, const std::string& newId) {
  if (auto d = pfsCurrentDevice()) d->partitionRenamed(oldId, newId);
}
bool pfsPartitionMounted(uint32_t start) {
  auto d = pfsCurrentDevice();
  return d && d->mounted(start);
}
bool pfsAnyMounted() {
  auto d = pfsCurrentDevice();
  return d && d->anyMounted();
}

PfsDevice::Mount* PfsDevice::mountOf(int unit) {
  auto it = mounts_.find(unit);
  return it == mounts_.end() ? nullptr : &it->second;
}

int PfsDevice::writableFs(int unit, pfs::Fs** fs) {
  Mount* m = mountOf(unit);
  if (!m) return FIO_ENODEV;
  // Bit 0 of the flag marks a read-only mount. The shared Fs can also be read-only when every
  // mount of it so far asked for read-only.
  if ((m->flag & 1) || !m->fs->writable()) return FIO_EROFS;
  *fs = m->fs.get();
  return 0;
}

bool PfsDevice::mounted(uint32_t start) const {
  // The image path is compared too, so a mount on an image other than the current one doesn't
  // count.
  for (const auto& [unit, m] : mounts_)
    if (m.start == start && m.image == hddHost().imagePath) return true;
  return false;
}

bool PfsDevice::anyMounted() const {
  for (const auto& [unit, m] : mounts_)
    if (m.image == hddHost().imagePath) return true;
  return false;
}

int PfsDevice::mount(int unit, const char* blockDevice, int flag) {
  if (unit < 0 || unit >= kMaxUnits) return FIO_ENODEV;
  if (mounts_.count(unit)) return FIO_EBUSY;
  std::string id;
  if (!partitionOf(blockDevice, &id)) return FIO_EINVAL;
  auto image = std::make_shared<ApaImage>();
  ApaDisk disk;
  // Each mount loads its own ApaImage, which a newly mounted Fs keeps.
  int r = hddLoadFormatted(image.get(), &disk);
  if (r < 0) return r;
  int mi = apaFindMain(disk, id);
  if (mi < 0) return FIO_ENOENT;
  if (disk.chain[mi].type() != APA_TYPE_PFS) return FIO_EINVAL;
  if (!apaPartitionIntact(disk, mi)) return FIO_EIO;
  Mount m;
  m.id = id;
  m.image = hddHost().imagePath;
  m.start = disk.chain[mi].start();
  m.flag = flag;
  bool readOnly = (flag & 1) != 0;
  for (auto& [u, other] : mounts_) {
    if (other.start != m.start || other.image != m.image) continue;
    // One file system object per partition, whatever the mount points.
    if (!readOnly && (r = other.fs->makeWritable()) < 0) return r;
    m.fs = other.fs;
  }
  // A new Fs is writable unless bit 0 of the flag asks for read-only.
  if (!m.fs && (r = pfs::Fs::mount(image, pfs::piecesOf(disk, mi), !readOnly, &m.fs)) < 0) return r;
  mounts_[unit] = std::move(m);
  return 0;
}

int PfsDevice::umount(int unit) {
  Mount* m = mountOf(unit);
  if (!m) return FIO_ENODEV;
  int sharing = 0;
  // The count includes this mount itself, so 1 means no other unit uses the Fs.
  for (const auto& [u, other] : mounts_) sharing += other.fs == m->fs ? 1 : 0;
  // Files left open would write into a partition no longer mounted.
  if (sharing == 1 && m->fs->openCount() > 0) return FIO_EBUSY;
  mounts_.erase(unit);
  return 0;
}

int PfsDevice::open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out) {
  Mount* m = mountOf(unit);
  if (!m) return FIO_ENODEV;
  if (!path) return FIO_EINVAL;
  if (changes(flags) && (m->flag & 1)) return FIO_EROFS;
  return m->fs->open(path, flags, mode, out);
}

int PfsDevice::dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) {
  Mount* m = mountOf(unit);
  if (!m) return FIO_ENODEV;
  return path ? m->fs->dopen(path, out) : FIO_EINVAL;
}

int PfsDevice::getstat(int unit, const char* path, IoStat* stat) {
  Mount* m = mountOf(unit);
  if (!m) return FIO_ENODEV;
  return path && stat ? m->fs->getstat(path, stat) : FIO_EINVAL;
}

int PfsDevice::chstat(int unit, const char* path, const IoStat* stat, unsigned mask) {
  pfs::Fs* fs;
  int r = writableFs(unit, &fs);
  return r < 0 ? r : path ? fs->chstat(path, stat, mask) : FIO_EINVAL;
}

int PfsDevice::mkdir(int unit, const char* path, int mode) {
  pfs::Fs* fs;
  int r = writableFs(unit, &fs);
  return r < 0 ? r : path ? fs->mkdir(path, mode) : FIO_EINVAL;
}

int PfsDevice::rmdir(int unit, const char* path) {
  pfs::Fs* fs;
  int r = writableFs(unit, &fs);
  return r < 0 ? r : path ? fs->rmdir(path) : FIO_EINVAL;
}

int PfsDevice::remove(int unit, const char* path) {
  pfs::Fs* fs;
  int r = writableFs(unit, &fs);
  return r < 0 ? r : path ? fs->remove(path) : FIO_EINVAL;
}

int PfsDevice::rename(int unit, const char* oldPath, const char* newPath) {
  pfs::Fs* fs;
  int r = writableFs(unit, &fs);
  return r < 0 ? r : oldPath && newPath ? fs->rename(oldPath, newPath) : FIO_EINVAL;
}

int PfsDevice::devctl(int unit, const char*, int cmd, void*, unsigned, void* buf, unsigned bufLen) {
  // This is handled before the unit lookup, so it works through any unit, mounted or not.
  if (cmd == 0x5003) {  // close every file on every partition
    for (auto& [u, m] : mounts_) m.fs->closeAll();
    return 0;
  }
  Mount* m = mountOf(unit);
  if (!m) return FIO_ENODEV;
  int64_t value;
  switch (cmd) {
    case 0x5001: value = m->fs->zoneSize(); break;
    case 0x5002: value = static_cast<int64_t>(m->fs->freeZones()); break;
    default: return FIO_EINVAL;
  }
  // The value is clamped to fit the int return: 5,000,000,000 free zones give 0x7FFFFFFF.
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  // The buffer is filled only when it holds at least 4 bytes; the value is returned either way.
  if (buf && bufLen >= 4) {
    uint32_t v = static_cast<uint32_t>(value);
    std::memcpy(buf, &v, 4);
  }
  return static_cast<int>(value);
}

std::string PfsDevice::saveMounts() const {
  std::string text;
  for (const auto& [unit, m] : mounts_)
    text += std::to_string(unit) + "\t" + m.id + "\t" + std::to_string(m.flag) + "\n";
  return text;
}

void PfsDevice::restoreMounts(const std::string& text) {
  forEachPiece(text, '\n', [&](const std::string& line) {
    // The id is whatever lies between the first and the last tab. Lines with fewer than two tabs
    // are skipped.
    size_t a = line.find('\t'), b = line.rfind('\t');
    if (a == std::string::npos || b == a) return;
    int unit = std::atoi(line.substr(0, a).c_str());
    std::string id = line.substr(a + 1, b - a - 1);
    int flag = std::atoi(line.substr(b + 1).c_str());
    // The unit is erased first so mount can't fail with FIO_EBUSY. A mount that fails is ignored
    // and leaves the unit unmounted.
    mounts_.erase(unit);
    mount(unit, ("hdd0:" + id).c_str(), flag);
  });
}

void PfsDevice::partitionRenamed(const std::string& oldId, const std::string& newId) {
  // Only the id changes. start and image stay the same, so mounted() keeps matching.
  for (auto& [unit, m] : mounts_)
    if (m.id == oldId) m.id = newId;
}
