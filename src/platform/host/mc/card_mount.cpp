// Mounting a card and the page cache every operation works through.
#include <algorithm>
#include <cstring>

#include "platform/host/mc/card.h"

namespace mcfs {

int Card::mount(std::unique_ptr<CardImage> image, std::unique_ptr<Card>* out, TimeFn now) {
  std::unique_ptr<Card> card(new Card(std::move(image), now ? now : cardTimeNow));
  Op op(*card);
  if (int r = card->load(); r < 0) return r;
  *out = std::move(card);
  return 0;
}

// Checks everything later operations rely on without writing anything.
int Card::load() {
  const uint8_t* p0;
  if (page(0, &p0) < 0 || !parseSuperblock(p0, &sb_)) return FIO_EIO;
  const char* version = reinterpret_cast<const char*>(p0 + 0x1C);
  if (version[0] != '1' || version[1] != '.' || version[2] < '1' || version[2] > '9') return FIO_EIO;
  const uint32_t cpc = sb_.clustersPerCard;
  if (sb_.pageLen != 512 || sb_.pagesPerCluster != kPagesPerCluster ||
      sb_.pagesPerBlock != kPagesPerBlock || cpc != image_->clusters())
    return FIO_EIO;
  if (sb_.allocOffset <= 8 || sb_.allocOffset >= cpc || sb_.allocEnd == 0 ||
      sb_.allocEnd > cpc - sb_.allocOffset || sb_.rootCluster >= sb_.allocEnd)
    return FIO_EIO;

  // The FAT must lie between the superblock and the allocatable area.
  uint32_t fatCount = (sb_.allocEnd + kFatPerCluster - 1) / kFatPerCluster;
  if (fatCount > 32 * kFatPerCluster) return FIO_EIO;
  fatClusters_.clear();
  for (uint32_t k = 0; k < fatCount; ++k) {
    uint32_t ifc = sb_.ifcList[k / kFatPerCluster];
    if (ifc == 0 || ifc >= sb_.allocOffset) return FIO_EIO;
    uint32_t offset = (k % kFatPerCluster) * 4;
    const uint8_t* ip;
    if (page(ifc * kPagesPerCluster + offset / 512, &ip) < 0) return FIO_EIO;
    uint32_t fat = getLe32(ip + offset % 512);
    if (fat == 0 || fat >= sb_.allocOffset) return FIO_EIO;
    fatClusters_.push_back(fat);
  }

  // Allocation limit: the first 1000 * floor(clusters / 1000) + 1 clusters outside bad blocks.
  uint32_t wanted = 1000 * (cpc / 1000) + 1, counted = 0, rel = 0;
  for (; rel < sb_.allocEnd && counted < wanted; ++rel)
    if (!inBadBlock(rel)) ++counted;
  limit_ = rel;

  // The root folder must be readable.
  Dir root;
  return rootDir(&root) < 0 ? FIO_EIO : 0;
}

bool Card::inBadBlock(uint32_t rel) const {
  uint32_t block = (rel + sb_.allocOffset) / kClustersPerBlock;
  for (int32_t b : sb_.badBlocks)
    if (b >= 0 && static_cast<uint32_t>(b) == block) return true;
  return false;
}

int Card::freeClusters() {
  Op op(*this);
  uint32_t count = 0;
  for (uint32_t n = 0; n < limit_; ++n) {
    uint32_t v;
    if (int r = fatGet(n, &v); r < 0) return r;
    if (!(v & kFatUsed)) ++count;
  }
  return static_cast<int>(count);
}

int Card::page(uint32_t p, const uint8_t** out) {
  auto it = cache_.find(p);
  if (it == cache_.end()) {
    CachedPage cp;
    if (int r = image_->readPages(p, 1, cp.data); r < 0) return r;
    it = cache_.emplace(p, cp).first;
  }
  *out = it->second.data;
  return 0;
}

int Card::pageForWrite(uint32_t p, uint8_t** out) {
  const uint8_t* unused;
  if (int r = page(p, &unused); r < 0) return r;
  CachedPage& cp = cache_[p];
  markChanged(p, cp);
  *out = cp.data;
  return 0;
}

uint8_t* Card::pageOverwrite(uint32_t p) {
  CachedPage& cp = cache_[p];
  std::memset(cp.data, 0, sizeof cp.data);
  markChanged(p, cp);
  return cp.data;
}

void Card::markChanged(uint32_t p, CachedPage& cp) {
  if (!cp.dirty) changed_.push_back(p);
  cp.dirty = true;
}

// Reads the pages of a run that are not cached yet, each uncached stretch in one transfer.
int Card::prefetch(uint32_t firstPage, uint32_t count) {
  std::vector<uint8_t> buf;
  for (uint32_t i = 0; i < count;) {
    if (cache_.count(firstPage + i)) {
      ++i;
      continue;
    }
    uint32_t n = 1;
    while (i + n < count && !cache_.count(firstPage + i + n)) ++n;
    buf.resize(size_t{n} * 512);
    if (int r = image_->readPages(firstPage + i, n, buf.data()); r < 0) return r;
    for (uint32_t k = 0; k < n; ++k) {
      CachedPage cp;
      std::memcpy(cp.data, buf.data() + size_t{k} * 512, 512);
      cache_.emplace(firstPage + i + k, cp);
    }
    i += n;
  }
  return 0;
}

// Writes the changed pages, runs of consecutive pages in one transfer each;
// written pages stay cached as they now are on the card.
int Card::commit() {
  if (changed_.empty()) return 0;
  if (!image_->writable()) {
    dropChanges();
    return FIO_EROFS;
  }
  std::vector<uint32_t> dirty;
  for (uint32_t p : changed_)
    if (auto it = cache_.find(p); it != cache_.end() && it->second.dirty) dirty.push_back(p);
  changed_.clear();
  std::sort(dirty.begin(), dirty.end());
  std::vector<uint8_t> run;
  for (size_t i = 0; i < dirty.size();) {
    size_t j = i;
    run.clear();
    while (j < dirty.size() && dirty[j] == dirty[i] + (j - i)) {
      const uint8_t* d = cache_[dirty[j]].data;
      run.insert(run.end(), d, d + 512);
      ++j;
    }
    if (int r = image_->writePages(dirty[i], static_cast<uint32_t>(j - i), run.data()); r < 0) {
      // Part of the change may be on the card: read everything afresh.
      cache_.clear();
      return r;
    }
    i = j;
  }
  for (uint32_t p : dirty) cache_[p].dirty = false;
  return 0;
}

void Card::dropChanges() {
  for (uint32_t p : changed_)
    if (auto it = cache_.find(p); it != cache_.end() && it->second.dirty) cache_.erase(it);
  changed_.clear();
}

void Card::beginOp() {
  // About 2 MiB: a full 8 MB card's folders and FAT fit many times over.
  constexpr size_t kMaxCachedPages = 4096;
  dropChanges();
  if (cache_.size() > kMaxCachedPages) cache_.clear();
}

void Card::forgetPages(uint32_t firstPage, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) cache_.erase(firstPage + i);
}

}  // namespace mcfs
