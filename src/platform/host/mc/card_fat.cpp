// The file allocation table: entries, chains (walked with a bound and a loop
// check), allocation of the lowest free cluster and release of chains.
#include "platform/host/mc/card.h"

namespace mcfs {
namespace {

// A set of relative clusters, for loop detection.
class ClusterSet {
 public:
  explicit ClusterSet(uint32_t n) : bits_((n + 63) / 64) {}
  bool insert(uint32_t c) {
    uint64_t& w = bits_[c / 64];
    uint64_t bit = uint64_t{1} << (c % 64);
    if (w & bit) return false;
    w |= bit;
    return true;
  }
 private:
  std::vector<uint64_t> bits_;
};

}  // namespace

int Card::fatGet(uint32_t n, uint32_t* value) {
  if (n / kFatPerCluster >= fatClusters_.size()) return FIO_EIO;
  uint32_t offset = (n % kFatPerCluster) * 4;
  const uint8_t* p;
  if (int r = page(fatClusters_[n / kFatPerCluster] * kPagesPerCluster + offset / 512, &p); r < 0)
    return r;
  *value = getLe32(p + offset % 512);
  return 0;
}

int Card::fatSet(uint32_t n, uint32_t value) {
  if (n / kFatPerCluster >= fatClusters_.size()) return FIO_EIO;
  uint32_t offset = (n % kFatPerCluster) * 4;
  uint8_t* p;
  if (int r = pageForWrite(fatClusters_[n / kFatPerCluster] * kPagesPerCluster + offset / 512, &p); r < 0)
    return r;
  putLe32(p + offset % 512, value);
  return 0;
}

// The first count clusters of the chain starting at first.
int Card::walkChain(uint32_t first, uint32_t count, std::vector<uint32_t>* out) {
  out->clear();
  if (count == 0) return 0;
  if (count > sb_.allocEnd || first >= sb_.allocEnd) return FIO_EIO;
  ClusterSet seen(sb_.allocEnd);
  uint32_t c = first;
  for (;;) {
    if (!seen.insert(c)) return FIO_EIO;
    out->push_back(c);
    uint32_t v;
    if (int r = fatGet(c, &v); r < 0) return r;
    if (!(v & kFatUsed)) return FIO_EIO;  // a free cluster in a chain
    if (out->size() == count) return 0;
    if (v == kFatEnd) return FIO_EIO;     // the chain ends early
    c = v & ~kFatUsed;
    if (c >= sb_.allocEnd) return FIO_EIO;
  }
}

// The whole chain up to its end mark.
int Card::walkWholeChain(uint32_t first, std::vector<uint32_t>* out) {
  out->clear();
  if (first >= sb_.allocEnd) return FIO_EIO;
  ClusterSet seen(sb_.allocEnd);
  uint32_t c = first;
  for (;;) {
    if (!seen.insert(c)) return FIO_EIO;
    out->push_back(c);
    uint32_t v;
    if (int r = fatGet(c, &v); r < 0) return r;
    if (v == kFatEnd) return 0;
    if (!(v & kFatUsed)) return FIO_EIO;
    c = v & ~kFatUsed;
    if (c >= sb_.allocEnd) return FIO_EIO;
  }
}

// Takes the lowest free cluster below the limit outside bad blocks and marks it
// as the end of a chain. FIO_ENOSPC when there is none.
int Card::allocate(uint32_t* out) {
  for (uint32_t n = allocHint_; n < limit_; ++n) {
    uint32_t v;
    if (int r = fatGet(n, &v); r < 0) return r;
    if ((v & kFatUsed) || inBadBlock(n)) continue;
    if (int r = fatSet(n, kFatEnd); r < 0) return r;
    allocHint_ = n + 1;
    *out = n;
    return 0;
  }
  allocHint_ = limit_;
  return FIO_ENOSPC;
}

// Releases a chain: every entry keeps its link with bit 31 cleared, so the last
// one becomes 0x7FFFFFFF. The chain is checked whole before anything changes.
int Card::freeChain(uint32_t first) {
  std::vector<uint32_t> chain;
  if (int r = walkWholeChain(first, &chain); r < 0) return r;
  for (uint32_t c : chain) {
    uint32_t v;
    if (int r = fatGet(c, &v); r < 0) return r;
    if (int r = fatSet(c, v & ~kFatUsed); r < 0) return r;
  }
  return 0;
}

}  // namespace mcfs
