#include "platform/host/hdd/pfs_device.h"

#include <cstring>

#include "platform/host/hdd/disk.h"

namespace {

constexpr int kMaxUnits = 10;

std::weak_ptr<PfsDevice>& current() {
  static std::weak_ptr<PfsDevice> device;
  return device;
}

// The partition named by a mount's block device: "hdd0:NAME[,password]".
bool partitionOf(const char* blockDevice, std::string* id) {
  if (!blockDevice) return false;
  std::string s = blockDevice;
  if (s.rfind("hdd0:", 0) != 0 && s.rfind("hdd:", 0) != 0) return false;
  s = s.substr(s.find(':') + 1);
  *id = s.substr(0, s.find(','));
  return !id->empty();
}

}  // namespace

std::shared_ptr<PfsDevice> pfsCurrentDevice() { return current().lock(); }
void pfsSetCurrentDevice(std::shared_ptr<PfsDevice> device) { current() = device; }

void pfsPartitionRenamed(const std::string& oldId, const std::string& newId) {
  if (auto d = pfsCurrentDevice()) d->partitionRenamed(oldId, newId);
}
void pfsPartitionRemoved(const std::string& id) {
  if (auto d = pfsCurrentDevice()) d->partitionRemoved(id);
}
void pfsAllRemoved() {
  if (auto d = pfsCurrentDevice()) d->dropAll();
}

std::shared_ptr<FolderFs> PfsDevice::fsOf(int unit) {
  auto it = mounts_.find(unit);
  return it == mounts_.end() ? nullptr : it->second.fs;
}

int PfsDevice::refreshCapacity(Mount& m) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  int mi = apaFindMain(disk, m.id);
  if (mi < 0) return FIO_ENODEV;
  m.fs->options().quota->capacity = hddUsableBytes(disk, mi);
  return 0;
}

int PfsDevice::mount(int unit, const char* blockDevice, int flag) {
  if (unit < 0 || unit >= kMaxUnits) return FIO_ENODEV;
  if (mounts_.count(unit)) return FIO_EBUSY;
  std::string id;
  if (!partitionOf(blockDevice, &id)) return FIO_EINVAL;
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  int mi = apaFindMain(disk, id);
  if (mi < 0) return FIO_ENOENT;
  if (disk.chain[mi].type() != APA_TYPE_PFS) return FIO_EINVAL;
  if (!apaPartitionIntact(disk, mi)) return FIO_EIO;
  HostFd folder;
  if ((r = hddOpenPfsFolder(id, &folder)) < 0) return r;  // no file system in it
  FolderFsOptions options;
  options.readOnly = (flag & 1) != 0;
  options.quota = std::make_shared<FolderQuota>();
  options.quota->capacity = hddUsableBytes(disk, mi);
  Mount m;
  m.id = id;
  m.flag = flag;
  m.fs = std::make_shared<FolderFs>(hddHost().pfsFolder + "/" + id, options);
  mounts_[unit] = std::move(m);
  return 0;
}

int PfsDevice::umount(int unit) { return mounts_.erase(unit) ? 0 : FIO_ENODEV; }

int PfsDevice::open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out) {
  auto fs = fsOf(unit);
  return fs ? fs->open(path, flags, mode, out) : FIO_ENODEV;
}

int PfsDevice::dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) {
  auto fs = fsOf(unit);
  return fs ? fs->dopen(path, out) : FIO_ENODEV;
}

int PfsDevice::getstat(int unit, const char* path, IoStat* stat) {
  auto fs = fsOf(unit);
  return fs ? fs->getstat(path, stat) : FIO_ENODEV;
}

int PfsDevice::chstat(int unit, const char* path, const IoStat* stat, unsigned mask) {
  auto fs = fsOf(unit);
  return fs ? fs->chstat(path, stat, mask) : FIO_ENODEV;
}

int PfsDevice::mkdir(int unit, const char* path, int) {
  auto fs = fsOf(unit);
  return fs ? fs->mkdir(path) : FIO_ENODEV;
}

int PfsDevice::rmdir(int unit, const char* path) {
  auto fs = fsOf(unit);
  return fs ? fs->rmdir(path) : FIO_ENODEV;
}

int PfsDevice::remove(int unit, const char* path) {
  auto fs = fsOf(unit);
  return fs ? fs->remove(path) : FIO_ENODEV;
}

int PfsDevice::rename(int unit, const char* oldPath, const char* newPath) {
  auto fs = fsOf(unit);
  return fs ? fs->rename(oldPath, newPath) : FIO_ENODEV;
}

int PfsDevice::devctl(int unit, const char*, int cmd, void*, unsigned, void* buf, unsigned bufLen) {
  if (cmd == 0x5003) {  // close every file on every partition
    for (auto& [u, m] : mounts_) m.fs->closeAll();
    return 0;
  }
  auto it = mounts_.find(unit);
  if (it == mounts_.end()) return FIO_ENODEV;
  int64_t value;
  switch (cmd) {
    case 0x5001: value = kZoneSize; break;
    case 0x5002: {
      int r = refreshCapacity(it->second);
      if (r < 0) return r;
      value = it->second.fs->bytesFree() / kZoneSize;
      break;
    }
    default: return FIO_EINVAL;
  }
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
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
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    size_t a = line.find('\t'), b = line.rfind('\t');
    if (a == std::string::npos || b == a) continue;
    int unit = std::atoi(line.substr(0, a).c_str());
    std::string id = line.substr(a + 1, b - a - 1);
    int flag = std::atoi(line.substr(b + 1).c_str());
    mounts_.erase(unit);
    mount(unit, ("hdd0:" + id).c_str(), flag);
  }
}

void PfsDevice::partitionRenamed(const std::string& oldId, const std::string& newId) {
  for (auto& [unit, m] : mounts_) {
    if (m.id != oldId) continue;
    FolderFsOptions options = m.fs->options();
    m.id = newId;
    m.fs = std::make_shared<FolderFs>(hddHost().pfsFolder + "/" + newId, options);
  }
}

void PfsDevice::partitionRemoved(const std::string& id) {
  for (auto it = mounts_.begin(); it != mounts_.end();) {
    if (it->second.id == id) {
      it->second.fs->closeAll();
      it = mounts_.erase(it);
    } else {
      ++it;
    }
  }
}
