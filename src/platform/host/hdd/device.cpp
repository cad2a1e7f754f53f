// The "hdd0:" device: the partitions of the internal disk.
#include "platform/host/hdd/device.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/host/fileio/le_fields.h"
#include "platform/host/hdd/disk.h"

namespace {

// A null path is treated as empty text, so its id is empty and apaFindMain finds nothing for it.
ApaOpenString parseOpenString(const char* text) { return apaParseOpenString(text ? text : ""); }

// Each name maps to 128 shifted by its index: "1G" is index 3, giving 1024 MB, and "32G" gives
// 32768. Any other spelling returns -1.
int sizeNameMb(const std::string& s) {
  static const char* kNames[] = {"128M", "256M", "512M", "1G", "2G", "4G", "8G", "16G", "32G"};
  for (int i = 0; i < 9; i++)
    if (s == kNames[i]) return 128 << i;
  return -1;
}

int typeNameCode(const std::string& s) {
  if (s == "PFS") return APA_TYPE_PFS;
  if (s == "HDL") return APA_TYPE_HDL;
  if (s == "CFS") return 0x0101;
  if (s == "EXT2") return 0x0083;
  if (s == "EXT2SWAP") return 0x0082;
  if (s == "REISER") return 0x0088;
  return -1;
}

// Reads the index-th 32-bit word of arg in host byte order. A missing or too short buffer yields
// 0xFFFFFFFF, which the callers reject.
uint32_t argU32(const void* arg, unsigned argLen, size_t index = 0) {
  if (!arg || argLen < 4 * (index + 1)) return 0xFFFFFFFFu;
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(arg) + 4 * index, 4);
  return v;
}

// size is the header's own length in sectors, and all three times copy the creation stamp.
// private_[0] holds a sub's number or a main's sub count. private_[1] and private_[2] hold the low
// and high halves of a main's total sectors, and private_[5] holds the start.
void fillStat(const ApaDisk& disk, size_t index, IoStat* st) {
  const ApaBlock& h = disk.chain[index];
  std::memset(st, 0, sizeof *st);
  st->mode = h.type();
  st->attr = h.flags();
  st->size = h.length();
  std::memcpy(st->ctime, h.created(), 8);
  std::memcpy(st->atime, h.created(), 8);
  std::memcpy(st->mtime, h.created(), 8);
  st->private_[0] = h.isSub() ? h.number() : h.nsub();
  if (h.isMain()) {
    uint64_t total = apaPartitionSectors(disk, static_cast<int>(index));
    st->private_[1] = static_cast<uint32_t>(total);
    st->private_[2] = static_cast<uint32_t>(total >> 32);
  }
  st->private_[5] = h.start();
}

// The name a listing shows: a sub carries its main's.
std::string listedName(const ApaDisk& disk, const ApaBlock& h) {
  // A sub whose main cannot be found is listed with an empty name.
  if (!h.isSub()) return h.id();
  int mi = apaFindStart(disk, h.mainStart());
  return mi >= 0 ? disk.chain[mi].id() : std::string();
}

class HddListing : public DeviceFile {
 public:
  // The listing keeps its own copy of the chain, so changes made after dopen do not show.
  explicit HddListing(ApaDisk disk) : disk_(std::move(disk)) {}
  int dread(IoDirent* entry) override {
    // Yields one entry per header, including __mbr, free blocks and subs, then 0 once all have
    // been read.
    if (next_ >= disk_.chain.size()) return 0;
    std::memset(entry, 0, sizeof *entry);
    fillStat(disk_, next_, &entry->stat);
    std::string name = listedName(disk_, disk_.chain[next_]);
    std::memcpy(entry->name, name.data(), name.size());
    next_++;
    return 1;
  }
 private:
  ApaDisk disk_;
  size_t next_ = 0;
};

// An open main partition: its attribute area as a file, and its controls.
class HddPartitionFile : public DeviceFile {
 public:
  // Counts opens per partition start. release subtracts once, guarded by released_, so a close
  // followed by destruction counts only once, and the entry is erased at zero.
  HddPartitionFile(std::string id, uint32_t start, bool writable)
      : id_(std::move(id)), start_(start), writable_(writable) {
    hddHost().openPartitions[start_]++;
  }
  ~HddPartitionFile() override { release(); }
  int close() override {
    release();
    return 0;
  }

  int read(void* buf, int size) override { return transfer(buf, size, false); }
  int write(const void* buf, int size) override { return transfer(const_cast<void*>(buf), size, true); }

  int64_t lseek(int64_t offset, int whence) override {
    // Only SEEK_SET and SEEK_CUR are accepted. The position may range from 0 up to and including
    // the attribute area's size in bytes.
    int64_t base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? pos_ : -1;
    if (base < 0) return FIO_EINVAL;
    int64_t p = base + offset;
    if (p < 0 || p > static_cast<int64_t>(kApaAttrSectors) * 512) return FIO_EINVAL;
    pos_ = p;
    return pos_;
  }

  int ioctl(int cmd, void* arg) override { return ioctl2(cmd, arg, arg ? 4 : 0, nullptr, 0); }

  // Every control reloads the disk and finds the partition by its start, so a partition that has
  // moved or broken since open answers EIO.
  int ioctl2(int cmd, void* arg, unsigned argLen, void*, unsigned) override {
    ApaImage image;
    ApaDisk disk;
    int r = hddLoadFormatted(&image, &disk);
    if (r < 0) return r;
    int mi = apaFindStart(disk, start_);
    if (mi < 0 || !disk.chain[mi].isMain() || !apaPartitionIntact(disk, mi)) return FIO_EIO;
    const ApaBlock& m = disk.chain[mi];
    switch (static_cast<uint32_t>(cmd)) {
      case 0x6803: return static_cast<int>(m.nsub());
      case 0x6804: return 0;
      case 0x6833: case 0x6836: {
        // k = 0 means the main, and k >= 1 the k-th sub. Example: k = 2 with 0x6833 returns the
        // second sub's length.
        uint32_t k = argU32(arg, argLen);
        if (k > m.nsub()) return FIO_EINVAL;
        if (cmd == 0x6833) return static_cast<int>(k == 0 ? m.length() : m.subLength(k - 1));
        return static_cast<int>(k == 0 ? m.start() : m.subStart(k - 1));
      }
      case 0x6801: {
        if (!writable_) return FIO_EACCES;
        // The size name is read up to argLen or the first zero byte. Example: "2G" expands by 2048
        // MB.
        std::string size = arg ? std::string(static_cast<const char*>(arg), strnlen(static_cast<const char*>(arg), argLen))
                               : std::string();
        int mb = sizeNameMb(size);
        if (mb < 0) return FIO_EINVAL;
        r = hddExpand(id_, static_cast<uint32_t>(mb));
        return r < 0 ? r : 0;
      }
      case 0x6802: {
        if (!writable_) return FIO_EACCES;
        // A mounted file system may hold data in the last sub-partition.
        if (pfsPartitionMounted(start_)) return FIO_EBUSY;
        uint8_t now[8];
        platformLocalTime(now);
        if ((r = apaRemoveLastSub(&disk, id_, now)) < 0) return r;
        return apaCommit(image, &disk);
      }
      default: return FIO_EINVAL;
    }
  }

 private:
  void release() {
    if (released_) return;
    released_ = true;
    if (--hddHost().openPartitions[start_] <= 0) hddHost().openPartitions.erase(start_);
  }

  // The attribute area: file offset 0 is sector 8 of the main partition.
  int transfer(void* buf, int size, bool toDisk) {
    // Position and size must be whole sectors, and a transfer is clipped at the area's end. At 512
    // bytes before the end, a 1024-byte request moves 512; at the end it returns 0.
    if (size < 0) return FIO_EINVAL;
    if (toDisk && !writable_) return FIO_EACCES;
    int64_t limit = static_cast<int64_t>(kApaAttrSectors) * 512;
    if (pos_ % 512 || size % 512) return FIO_EINVAL;
    int64_t n = std::min<int64_t>(size, limit - pos_);
    if (n <= 0) return 0;
    ApaImage image;
    ApaDisk disk;
    int r = hddLoadFormatted(&image, &disk);
    if (r < 0) return r;
    int mi = apaFindStart(disk, start_);
    // The main must be long enough to hold sectors 8 through 0x1FFF of the area.
    if (mi < 0 || !disk.chain[mi].isMain() || disk.chain[mi].length() < kApaAttrSector + kApaAttrSectors)
      return FIO_EIO;
    // Example: position 1024 reaches sector start + 8 + 2.
    uint32_t lba = start_ + kApaAttrSector + static_cast<uint32_t>(pos_ / 512);
    uint32_t count = static_cast<uint32_t>(n / 512);
    r = toDisk ? image.write(lba, count, buf) : image.read(lba, count, buf);
    if (r < 0) return r;
    pos_ += n;
    return static_cast<int>(n);
  }

  std::string id_;
  uint32_t start_;
  bool writable_;
  bool released_ = false;
  int64_t pos_ = 0;
};

// arg holds the lba and count words, and buf must hold count * 512 bytes. This needs only a disk,
// not a formatted one.
int readSectors(const void* arg, unsigned argLen, void* buf, unsigned bufLen) {
  uint32_t lba = argU32(arg, argLen, 0), count = argU32(arg, argLen, 1);
  if (lba == 0xFFFFFFFFu || count == 0xFFFFFFFFu || static_cast<uint64_t>(count) * 512 > bufLen || !buf)
    return FIO_EINVAL;
  ApaImage image;
  ApaDisk disk;
  if (hddLoad(&image, &disk) == ApaState::NoDisk) return FIO_ENODEV;
  return image.read(lba, count, buf);
}

int writeSectors(const void* arg, unsigned argLen) {
  uint32_t lba = argU32(arg, argLen, 0), count = argU32(arg, argLen, 1);
  // The data to write follows the two words, starting at byte 8 of arg.
  if (lba == 0xFFFFFFFFu || count == 0xFFFFFFFFu || 8 + static_cast<uint64_t>(count) * 512 > argLen)
    return FIO_EINVAL;
  ApaImage image;
  ApaDisk disk;
  if (hddLoad(&image, &disk) == ApaState::NoDisk) return FIO_ENODEV;
  return image.write(lba, count, static_cast<const uint8_t*>(arg) + 8);
}

// Counts free headers plus whole units past the last header, clamped to 32 bits. A partial unit at
// the disk's end is not counted.
uint32_t freeSectors(const ApaDisk& disk) {
  uint64_t free = 0;
  for (const ApaBlock& h : disk.chain)
    if (h.isFree()) free += h.length();
  const ApaBlock& last = disk.chain.back();
  uint64_t end = static_cast<uint64_t>(last.start()) + last.length();
  if (end < disk.totalSectors) free += (disk.totalSectors - end) / kApaUnit * kApaUnit;
  return free > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(free);
}

int setOsdMbr(const void* arg, unsigned argLen) {
  uint32_t start = argU32(arg, argLen, 0), size = argU32(arg, argLen, 1);
  if (start == 0xFFFFFFFFu || size == 0xFFFFFFFFu) return FIO_EINVAL;
  // Size 0 is stored without a range check. Otherwise the area must start at sector 263 or later
  // and end within the first kApaUnit sectors.
  if (size != 0 && (start < 263 || static_cast<uint64_t>(start) + size > kApaUnit)) return FIO_EINVAL;
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  disk.chain[0].setU32(304, start);
  disk.chain[0].setU32(308, size);
  return apaCommit(image, &disk);
}

int swapTmp(const void* arg, unsigned argLen) {
  if (!arg) return FIO_EINVAL;
  std::string id = parseOpenString(std::string(static_cast<const char*>(arg),
                                               strnlen(static_cast<const char*>(arg), argLen)).c_str()).id;
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  int a = apaFindMain(disk, "_tmp"), b = apaFindMain(disk, id);
  if (a < 0 || b < 0) return FIO_ENOENT;
  ApaBlock& x = disk.chain[a];
  ApaBlock& y = disk.chain[b];
  // Only header bytes change and the partitions' data stays in place, so the two names trade the
  // data they refer to.
  std::swap_ranges(x.b.begin() + 16, x.b.begin() + 64, y.b.begin() + 16);  // ids and passwords
  return apaCommit(image, &disk);
}

}  // namespace

int HddDevice::open(int, const char* path, int flags, int, std::unique_ptr<DeviceFile>* out) {
  // Any password fields in the path are ignored; only the id and, for a create, the size and type
  // are used.
  ApaOpenString o = parseOpenString(path);
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  int mi = apaFindMain(disk, o.id);
  if (mi < 0) {
    if (!(flags & FIO_O_CREAT)) return FIO_ENOENT;
    int mb = sizeNameMb(o.size), type = typeNameCode(o.type);
    if (mb < 0 || type < 0) return FIO_EINVAL;
    // Creating changes the disk, so it is reloaded and the new main is looked up again.
    if ((r = hddCreate(o.id, static_cast<uint32_t>(mb), static_cast<uint16_t>(type), false)) < 0) return r;
    if ((r = hddLoadFormatted(&image, &disk)) < 0) return r;
    if ((mi = apaFindMain(disk, o.id)) < 0) return FIO_EIO;
  }
  if (!apaPartitionIntact(disk, mi)) return FIO_EIO;
  // Write access follows the FIO_O_WRONLY bit alone.
  bool writable = (flags & FIO_O_WRONLY) != 0;
  *out = std::make_unique<HddPartitionFile>(o.id, disk.chain[mi].start(), writable);
  return 0;
}

int HddDevice::dopen(int, const char* path, std::unique_ptr<DeviceFile>* out) {
  // Only the root lists: a null path, an empty path or "/".
  if (path && *path && std::strcmp(path, "/") != 0) return FIO_ENOTDIR;
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  *out = std::make_unique<HddListing>(std::move(disk));
  return 0;
}

int HddDevice::getstat(int, const char* path, IoStat* stat) {
  ApaImage image;
  ApaDisk disk;
  int r = hddLoadFormatted(&image, &disk);
  if (r < 0) return r;
  // The path is parsed as an open string, so "NAME,pw" looks up NAME.
  int mi = apaFindMain(disk, parseOpenString(path).id);
  if (mi < 0) return FIO_ENOENT;
  fillStat(disk, static_cast<size_t>(mi), stat);
  return 0;
}

int HddDevice::remove(int, const char* path) { return hddRemove(parseOpenString(path).id); }

int HddDevice::rename(int, const char* oldPath, const char* newPath) {
  return hddRename(parseOpenString(oldPath).id, parseOpenString(newPath).id);
}

int HddDevice::devctl(int, const char*, int cmd, void* arg, unsigned argLen, void* buf, unsigned bufLen) {
  ApaImage image;
  ApaDisk disk;
  ApaState state = hddLoad(&image, &disk);
  uint32_t ucmd = static_cast<uint32_t>(cmd);
  // 0x4807 answers even without a disk: 0 when formatted, 1 when unformatted, 3 when there is no
  // disk.
  if (ucmd == 0x4807) return state == ApaState::Formatted ? 0 : state == ApaState::Unformatted ? 1 : 3;
  if (state == ApaState::NoDisk) return FIO_ENODEV;
  switch (ucmd) {
    case 0x4801: return static_cast<int>(apaPartMax(image.sectors()));
    case 0x4802:
      // Copies totalSectors as loaded, but returns the image's sector count.
      if (buf && bufLen >= 4) std::memcpy(buf, &disk.totalSectors, 4);
      return static_cast<int>(image.sectors());
    case 0x4803: case 0x4804: case 0x4806: case 0x4809: case 0x480B: return 0;
    case 0x4808: return state == ApaState::Formatted ? 2 : 0;
    case 0x6832:
      if (!buf || bufLen < 8) return FIO_EINVAL;
      platformLocalTime(static_cast<uint8_t*>(buf));
      return 0;
    case 0x6836: return readSectors(arg, argLen, buf, bufLen);
    case 0x6837: return writeSectors(arg, argLen);
    default: break;
  }
  // Every control below needs a formatted disk.
  if (state != ApaState::Formatted) return FIO_EIO;
  switch (ucmd) {
    case 0x480A: {
      if (!buf || bufLen < 4) return FIO_EINVAL;
      uint32_t f = freeSectors(disk);
      std::memcpy(buf, &f, 4);
      return 0;
    }
    case 0x4805: return swapTmp(arg, argLen);
    case 0x6833: return setOsdMbr(arg, argLen);
    case 0x6834: {
      uint8_t s[512];
      // Reports 1 when any of the first four bytes of sector 6 is nonzero.
      if (image.read(6, 1, s) != 0) return FIO_EIO;
      return (s[0] | s[1] | s[2] | s[3]) ? 1 : 0;
    }
    case 0x6835: {
      uint8_t s[512];
      if (image.read(7, 1, s) != 0) return FIO_EIO;
      // Sector 7 begins with a partition start. A zero or unknown start reports 0; otherwise the
      // 32-byte id of that header is copied and 1 is returned.
      uint32_t start = getLe32(s);
      int i = start ? apaFindStart(disk, start) : -1;
      if (i < 0) return 0;
      if (buf && bufLen >= 32) std::memcpy(buf, &disk.chain[i].b[16], 32);
      return 1;
    }
    default: return FIO_EINVAL;
  }
}

// Partitions hold no folders, so both folder requests are refused.
int HddDevice::mkdir(int, const char*, int) { return FIO_EINVAL; }
int HddDevice::rmdir(int, const char*) { return FIO_EINVAL; }
