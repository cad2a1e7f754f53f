// An ISO 9660 image: the primary volume descriptor at sector 16, folders as runs
// of directory records; Rock Ridge names are used for listing when present.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <algorithm>
#include <cstring>

#include "platform/host/disc/formats.h"
#include "platform/host/fileio/le_fields.h"
#include "platform/host/system/console_time.h"

namespace {

constexpr uint32_t kSector = 2048;
// Caps one directory's bytes at 16 MiB, which bounds the buffer that list allocates.
constexpr uint32_t kMaxDirBytes = 16 * 1024 * 1024;

// Recording time: years since 1900, month, day, hour, minute, second, zone.
void isoTime(const uint8_t* t, uint8_t out[8]) {
  // The zone byte t[6] is not passed on.
  consoleTimePack(1900 + t[0], t[1], t[2], t[3], t[4], t[5], out);
}

// The Rock Ridge "NM" name in a record's system use area, or empty.
std::string rockRidgeName(const uint8_t* rec, unsigned len) {
  unsigned nameLen = rec[32];
  // The system use area starts after the name, padded to an even offset: name length 8 gives 33 +
  // 8 + 1 = 42, and length 9 gives 33 + 9 = 42.
  unsigned pos = 33 + nameLen + ((nameLen & 1) ? 0 : 1);
  std::string name;
  while (pos + 4 <= len) {
    const uint8_t* e = rec + pos;
    unsigned elen = e[2];
    // Each entry holds a two-letter signature, its length at [2] and flags at [4], with the name
    // from [5]; an entry shorter than 4 bytes or overrunning the record ends the scan.
    if (elen < 4 || pos + elen > len) break;
    if (e[0] == 'N' && e[1] == 'M' && elen >= 5) {
      name.append(reinterpret_cast<const char*>(e + 5), elen - 5);
      if (!(e[4] & 1)) break;  // no continuation
    }
    pos += elen;
  }
  return name;
}

// Owns fd_ and closes it in the destructor; load must succeed before any other call.
class IsoDisc : public DiscMedium {
 public:
  IsoDisc(int fd, uint64_t fileSize) : fd_(fd), fileSize_(fileSize) {}
  ~IsoDisc() override { close(fd_); }

  bool load() {
    uint8_t pvd[kSector];
    if (!readSector(16, pvd)) return false;
    // Requires descriptor type 1 with "CD001" and a 2048-byte logical block size at offset 128;
    // the volume size is at 80 and the root record at 156.
    if (pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0) return false;
    if (getLe16(pvd + 128) != kSector) return false;
    volumeBytes_ = uint64_t(getLe32(pvd + 80)) * kSector;
    const uint8_t* root = pvd + 156;
    root_.isDir = true;
    root_.lsn = getLe32(root + 2);
    root_.size = getLe32(root + 10);
    isoTime(root + 18, root_.time);
    // Rejects a root with zero size or one over the directory cap.
    return root_.size > 0 && root_.size <= kMaxDirBytes;
  }

  bool readSector(uint32_t lsn, uint8_t* out) override {
    uint64_t at = uint64_t(lsn) * kSector;
    // A sector past the end of the file fails, and so does a partial last sector.
    if (at + kSector > fileSize_) return false;
    return pread(fd_, out, kSector, static_cast<off_t>(at)) == kSector;
  }

  // Lists each folder along the path and matches a name against either the Rock Ridge or the ISO
  // name. An empty path gives the root.
  int lookup(const std::string& path, DiscEntry* out) override {
    std::vector<std::string> names;
    if (!splitDiscPath(path, &names)) return -2;
    DiscEntry cur = root_;
    std::vector<uint32_t> ancestors{root_.lsn};
    for (const auto& name : names) {
      if (!cur.isDir) return -20;
      std::vector<DiscEntry> entries;
      if (int r = list(cur, &entries); r < 0) return r;
      bool found = false;
      for (auto& e : entries) {
        if (discNameEquals(e.name, name) || discNameEquals(e.isoName, name)) {
          cur = e;
          found = true;
          break;
        }
      }
      if (!found) return -2;
      // A damaged record that names a folder above it holds nothing here.
      if (cur.isDir) {
        // A folder whose start sector is already on the path gets size 0, so listing it yields
        // nothing and the walk cannot loop.
        if (std::find(ancestors.begin(), ancestors.end(), cur.lsn) != ancestors.end()) cur.size = 0;
        ancestors.push_back(cur.lsn);
      }
    }
    *out = cur;
    return 0;
  }

  int list(const DiscEntry& dir, std::vector<DiscEntry>* out) override {
    out->clear();
    if (!dir.isDir) return -20;
    if (dir.size > kMaxDirBytes) return -5;
    // A damaged record may claim a folder past the end of the image: nothing to read.
    if (uint64_t(dir.lsn) * kSector + dir.size > fileSize_) return -5;
    std::vector<uint8_t> data(dir.size);
    if (readFile(dir, 0, data.data(), static_cast<int>(data.size())) != static_cast<int>(data.size())) return -5;
    size_t pos = 0;
    while (pos < data.size()) {
      unsigned len = data[pos];
      if (len == 0) {  // records never cross a sector: go to the next one
        // A zero length byte is padding up to the next sector: at pos 2100 the scan jumps to (1 +
        // 1) × 2048 = 4096.
        pos = (pos / kSector + 1) * kSector;
        continue;
      }
      // A record needs at least 34 bytes (33 fixed plus one name byte), must fit in the data, and
      // its name must fit in the record.
      if (len < 34 || pos + len > data.size() || 33u + data[pos + 32] > len) return -5;
      const uint8_t* rec = data.data() + pos;
      pos += len;
      unsigned nameLen = rec[32];
      // One-byte names 0 and 1 are the folder itself and its parent.
      if (nameLen == 1 && (rec[33] == 0 || rec[33] == 1)) continue;  // "." and ".."
      DiscEntry e;
      e.isDir = (rec[25] & 0x02) != 0;
      e.lsn = getLe32(rec + 2);
      e.size = getLe32(rec + 10);
      isoTime(rec + 18, e.time);
      std::string isoName(reinterpret_cast<const char*>(rec + 33), nameLen);
      if (size_t semi = isoName.find(';'); semi != std::string::npos) isoName.erase(semi);
      // The ";1" version suffix is removed, and for files so is a trailing dot: "README." becomes
      // "README".
      if (!e.isDir && !isoName.empty() && isoName.back() == '.') isoName.pop_back();
      std::string rr = rockRidgeName(rec, len);
      e.name = rr.empty() ? isoName : rr;
      // isoName is stored only when the Rock Ridge name replaces it, so lookup can still match the
      // ISO name.
      if (!rr.empty()) e.isoName = isoName;
      out->push_back(std::move(e));
    }
    return 0;
  }

  int readFile(const DiscEntry& file, uint64_t offset, void* buf, int size) override {
    // Reads are clamped to the file's size; an offset at or past the end reads 0 bytes.
    if (size <= 0 || offset >= file.size) return 0;
    uint64_t n = std::min<uint64_t>(uint64_t(size), file.size - offset);
    uint64_t at = uint64_t(file.lsn) * kSector + offset;
    if (at + n > fileSize_) return -5;
    ssize_t got = pread(fd_, buf, n, static_cast<off_t>(at));
    return got == static_cast<ssize_t>(n) ? static_cast<int>(n) : -5;
  }

  // Takes the larger of the recorded volume size and the image file size, so both truncated and
  // padded images count.
  uint64_t totalBytes() override { return std::max(volumeBytes_, fileSize_); }

 private:
  int fd_;
  uint64_t fileSize_;
  uint64_t volumeBytes_ = 0;
  DiscEntry root_;
};

}  // namespace

bool discNameEquals(const std::string& a, const std::string& b) {
  auto trimmed = [](const std::string& s) {
    // A trailing dot on either side is ignored and empty names never match: "ABC." equals "abc",
    // but "." equals nothing.
    return !s.empty() && s.back() == '.' ? s.size() - 1 : s.size();
  };
  size_t n = trimmed(a);
  if (n == 0 || n != trimmed(b)) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::shared_ptr<DiscMedium> openIsoDisc(const std::string& imagePath) {
  int fd = open(imagePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    return nullptr;
  }
  // The IsoDisc owns fd from here on, so a failed load still closes it when the pointer is
  // dropped.
  auto disc = std::make_shared<IsoDisc>(fd, static_cast<uint64_t>(st.st_size));
  if (!disc->load()) return nullptr;
  return disc;
}
