/*
 * Builds a complete formatted image in memory and writes it to a store in one transfer. Builder
 * starts every page erased to 0xFF and zero-fills each page it hands out. formatImage programs the
 * superblock, the indirect FAT, the FAT and the root folder's two entries, then calls finish so
 * that ECC spares are computed over the final contents. createCardFile creates the host file
 * exclusively, formats it through a host image store, and deletes the file again if formatting
 * fails, so no half-built card is left behind.
 */
#include "platform/host/mc/card_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/fileio.h"
#include "platform/host/mc/card_image.h"
#include "platform/host/mc/ecc.h"

namespace mcfs {
namespace {

// The image being built in memory, page by page.
class Builder {
 public:
  // The whole image starts erased, so pages that are never programmed keep 0xFF in both data and
  // spare.
  Builder(bool ecc, uint32_t pages) : ecc_(ecc), bytes_(imageSize(pages, ecc), 0xFF) {}

  // Pages sit kPageRaw apart with ECC and kPageData apart without, so a page's data begins at page
  // * stride().
  uint8_t* data(uint32_t page) { return &bytes_[page * stride()]; }
  // Marks a page programmed: zero-filled before the caller writes into it.
  uint8_t* program(uint32_t page) {
    std::memset(data(page), 0, kPageData);
    programmed_.push_back(page);
    return data(page);
  }
  // Spares are computed only here, over the programmed pages, so this must run after the last
  // write into any page.
  void finish() {
    if (!ecc_) return;
    for (uint32_t p : programmed_) eccSpare(data(p), data(p) + kPageData);
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  size_t stride() const { return ecc_ ? kPageRaw : kPageData; }
  bool ecc_;
  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> programmed_;
};

}  // namespace

int formatImage(ImageStore& store, bool ecc, uint32_t cpc, TimeFn now) {
  // Only these four sizes are accepted; 8192 clusters is 16384 pages, the 8 MB card.
  if (cpc != 8192 && cpc != 16384 && cpc != 32768 && cpc != 65536) return FIO_EINVAL;
  Builder b(ecc, cpc * kPagesPerCluster);
  uint8_t* sbPage = b.program(0);
  buildSuperblock(cpc, sbPage);
  Superblock sb;
  parseSuperblock(sbPage, &sb);
  if (!ecc) b.program(1);  // without ECC, the superblock's second page reads as zeros

  // For 8192 clusters this gives 32 FAT clusters, and indirect = ceil(32 * 4 / 1024) = 1.
  const uint32_t fatClusters = cpc * 4 / kClusterSize;
  const uint32_t indirect = (fatClusters * 4 + kClusterSize - 1) / kClusterSize;
  // Indirect FAT: the FAT's clusters, then 0xFFFFFFFF.
  for (uint32_t i = 0; i < indirect; ++i) {
    // Indirect FAT clusters start at cluster 8, and the FAT clusters follow them directly, which
    // matches the ifcList buildSuperblock writes.
    uint32_t cl = 8 + i;
    for (uint32_t half = 0; half < 2; ++half) {
      // Cluster cl occupies pages cl * 2 and cl * 2 + 1, and each 512-byte page holds 128
      // four-byte entries.
      uint8_t* p = b.program(cl * 2 + half);
      for (uint32_t k = 0; k < 128; ++k) {
        uint32_t idx = i * kFatPerCluster + half * 128 + k;
        putLe32(p + 4 * k, idx < fatClusters ? 8 + indirect + idx : 0xFFFFFFFF);
      }
    }
  }
  // FAT: the root's cluster, free clusters up to alloc_end, then ends.
  for (uint32_t f = 0; f < fatClusters; ++f) {
    uint32_t cl = 8 + indirect + f;
    for (uint32_t half = 0; half < 2; ++half) {
      uint8_t* p = b.program(cl * 2 + half);
      for (uint32_t k = 0; k < 128; ++k) {
        uint32_t n = f * kFatPerCluster + half * 128 + k;
        // Entry 0 is the root folder's single cluster, so it is an end. Entries at or beyond
        // allocEnd are never allocatable and are also marked as ends.
        putLe32(p + 4 * k, n == 0 || n >= sb.allocEnd ? kFatEnd : kFatFree);
      }
    }
  }
  // Root folder: "." and "..".
  uint8_t t[8];
  now(t);
  Entry dot, dotdot;
  dot.setMode(kModeNewDir);
  dot.setLength(2);
  dot.setCreated(t);
  dot.setModified(t);
  dot.setName(".");
  dotdot.setMode(kModeRootParent);
  dotdot.setCreated(t);
  dotdot.setModified(t);
  dotdot.setName("..");
  // The root folder lives in relative cluster 0, that is absolute cluster allocOffset, with "." in
  // its first page and ".." in its second.
  std::memcpy(b.program(sb.allocOffset * 2), dot.raw.data(), kEntrySize);
  std::memcpy(b.program(sb.allocOffset * 2 + 1), dotdot.raw.data(), kEntrySize);
  b.finish();
  return store.writeAt(0, b.bytes().data(), b.bytes().size());
}

int createCardFile(const std::string& hostPath, bool ecc, uint32_t cpc, TimeFn now) {
  int fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // An existing file maps to FIO_EEXIST, and every other open failure maps to FIO_EACCES.
  if (fd < 0) return errno == EEXIST ? FIO_EEXIST : FIO_EACCES;
  ::close(fd);
  int error = 0;
  auto store = openHostImage(hostPath, false, &error);
  int r = store ? formatImage(*store, ecc, cpc, now) : error;
  // On any failure the file created above is removed.
  if (r < 0) ::unlink(hostPath.c_str());
  return r;
}

}  // namespace mcfs
