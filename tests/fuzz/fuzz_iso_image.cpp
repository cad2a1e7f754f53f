// ISO 9660 images: a small disc with nested folders, edited by the input, is
// opened, walked and read. Damaged records must give errors, never a crash
// or a walk without end.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/host/disc/formats.h"
#include "platform/host/disc/medium.h"
#include "support/patches.h"

namespace {

// The logical sector size; the descriptor also records 2048 at bytes 128 to 131.
constexpr size_t kSector = 2048;

// Writes v in ISO 9660 both-byte-order form: little-endian in bytes 0 to 3, big-endian in bytes 4
// to 7. For example, 23 gives 17 00 00 00 00 00 00 17.
void both32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)), p[7 - i] = uint8_t(v >> (8 * i));
}

// A directory record at p; returns its length.
size_t record(uint8_t* p, uint32_t lsn, uint32_t size, bool dir, const std::string& name) {
  // 33 fixed bytes plus the name, rounded up to even by adding 1 and masking. A 1-byte name gives
  // 34, and "F.TXT;1" (7 bytes) gives 40.
  const size_t len = (33 + name.size() + 1) & ~size_t(1);
  p[0] = uint8_t(len);
  both32(p + 2, lsn);
  both32(p + 10, size);
  p[18] = 124;  // 2024
  p[19] = 5;
  p[20] = 6;
  // Flag 2 marks a directory.
  p[25] = dir ? 2 : 0;
  p[28] = 1;
  p[32] = uint8_t(name.size());
  std::memcpy(p + 33, name.data(), name.size());
  return len;
}

// Sectors: 16 volume descriptor, 17 terminator, 18 root, 19 folder A,
// 20 folder A/B, 21 and 22 file data.
const std::vector<uint8_t>& baseImage() {
  static std::vector<uint8_t> iso = [] {
    // Starts as 23 zeroed sectors; every byte not written below stays zero.
    std::vector<uint8_t> b(23 * kSector);
    uint8_t* pvd = &b[16 * kSector];
    pvd[0] = 1;
    std::memcpy(pvd + 1, "CD001", 5);
    pvd[6] = 1;
    // Volume space size: the 23 sectors of the image.
    both32(pvd + 80, 23);
    pvd[128] = 0x00, pvd[129] = 0x08, pvd[130] = 0x08, pvd[131] = 0x00;  // 2048 both ways
    // The root's record inside the descriptor, pointing at sector 18. A name of one zero byte is
    // the self entry.
    record(pvd + 156, 18, kSector, true, std::string(1, '\0'));
    uint8_t* end = &b[17 * kSector];
    end[0] = 255;
    std::memcpy(end + 1, "CD001", 5);
    // Fills one folder sector with the self entry (name byte 0), the parent entry (name byte 1)
    // and then the items. The root passes itself, 18, as its parent.
    auto folder = [&](uint32_t lsn, uint32_t parent, std::vector<std::tuple<uint32_t, uint32_t, bool, std::string>> items) {
      uint8_t* p = &b[lsn * kSector];
      p += record(p, lsn, kSector, true, std::string(1, '\0'));
      p += record(p, parent, kSector, true, std::string(1, '\1'));
      for (auto& [l, s, d, n] : items) p += record(p, l, s, d, n);
    };
    folder(18, 18, {{19, kSector, true, "A"}, {21, 12, false, "SYSTEM.CNF;1"}});
    folder(19, 18, {{20, kSector, true, "B"}, {22, 3000, false, "DATA.BIN;1"}});
    folder(20, 19, {{21, 12, false, "F.TXT;1"}});
    std::memcpy(&b[21 * kSector], "BOOT2 = X;1\n", 12);
    return b;
  }();
  return iso;
}

// The input's area byte is taken modulo 5, so four of the five picks land in the descriptor or a
// folder sector. The last area spans the whole image.
const std::vector<fuzz::Area>& areas() {
  static const std::vector<fuzz::Area> a = {
      {16 * kSector, kSector}, {18 * kSector, kSector}, {19 * kSector, kSector}, {20 * kSector, kSector},
      {0, 23 * kSector}};
  return a;
}

// Each listed name is looked up again by its full path, and the found entry is followed, not the
// listed one. Depth stops at 16, and the shared budget ends the walk after 2000 entries in all.
void walk(DiscMedium& disc, const DiscEntry& dir, const std::string& path, int depth, int* budget) {
  std::vector<DiscEntry> entries;
  if (depth > 16 || disc.list(dir, &entries) < 0) return;
  for (const DiscEntry& e : entries) {
    if (--*budget < 0) return;
    const std::string child = path + "/" + e.name;
    DiscEntry found;
    if (disc.lookup(child, &found) < 0) continue;
    if (found.isDir) {
      walk(disc, found, child, depth + 1, budget);
    } else {
      static uint8_t buf[4096];
      disc.readFile(found, 0, buf, sizeof buf);
      // Reads 100 bytes from size minus 10, so the read runs past the end of the file; files of 10
      // bytes or less read from 0. DATA.BIN (3000 bytes) reads from 2990.
      disc.readFile(found, found.size > 10 ? found.size - 10 : 0, buf, 100);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Created once and reused. Each input truncates and rewrites it, then it is opened through its
  // /proc path.
  static int fd = memfd_create("varrow-fuzz-iso", 0);
  if (fd < 0) return 0;
  // A copy, so the base image is never edited.
  std::vector<uint8_t> image = baseImage();
  fuzz::patchImage({data, size}, areas(), &image);
  // If the write fails, the input is skipped rather than reading a partial image.
  if (ftruncate(fd, 0) != 0 || pwrite(fd, image.data(), image.size(), 0) != ssize_t(image.size())) return 0;
  auto disc = openIsoDisc("/proc/self/fd/" + std::to_string(fd));
  if (!disc) return 0;
  DiscEntry root;
  if (disc->lookup("/", &root) < 0) return 0;
  int budget = 2000;
  walk(*disc, root, "", 0, &budget);
  disc->totalBytes();
  return 0;
}
