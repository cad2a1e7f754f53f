/*
 * Wraps an image store as a card of 512-byte pages. open infers the page count and the ECC layout
 * from the file size alone. readPages and writePages bound-check a page range and then either
 * transfer the data directly or pass it through a raw buffer, where each page carries its spare.
 * On reads the data is corrected against the spare, and on writes the spare is computed from the
 * data.
 */
#include "platform/host/mc/card_image.h"

#include <cstring>
#include <vector>

#include "platform/fileio.h"
#include "platform/host/mc/ecc.h"

namespace mcfs {

int CardImage::open(std::unique_ptr<ImageStore> store, std::unique_ptr<CardImage>* out) {
  int64_t size = store->size();
  if (size < 0) return static_cast<int>(size);
  // For example, 16384 pages with ECC is 16384 * 528 = 8,650,752 bytes. Without ECC the same card
  // is 8,388,608 bytes.
  for (uint32_t pages : {16384u, 32768u, 65536u, 131072u}) {
    for (bool ecc : {true, false}) {
      if (static_cast<uint64_t>(size) == imageSize(pages, ecc)) {
        out->reset(new CardImage(std::move(store), ecc, pages));
        return 0;
      }
    }
  }
  return FIO_EINVAL;
}

int CardImage::readPages(uint32_t first, uint32_t count, uint8_t* out) {
  // The check is written as count > pages_ - first so that first + count cannot overflow.
  if (first >= pages_ || count > pages_ - first) return FIO_EIO;
  if (!ecc_) return store_->readAt(pageOffset(first), out, size_t{count} * kPageData);
  std::vector<uint8_t> raw(size_t{count} * kPageRaw);
  // Any nonzero result from the store counts as a failure here.
  if (int r = store_->readAt(pageOffset(first), raw.data(), raw.size())) return r;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* data = out + size_t{i} * kPageData;
    const uint8_t* stored = raw.data() + size_t{i} * kPageRaw;
    std::memcpy(data, stored, kPageData);
    // The correction repairs the copy in out in place. A bad page stops the read with FIO_EIO,
    // even though the earlier pages were already filled.
    if (eccFixPage(data, stored + kPageData) == EccCheck::Bad) return FIO_EIO;
  }
  return 0;
}

int CardImage::writePages(uint32_t first, uint32_t count, const uint8_t* data) {
  if (first >= pages_ || count > pages_ - first) return FIO_EIO;
  if (!store_->writable()) return FIO_EROFS;
  if (!ecc_) return store_->writeAt(pageOffset(first), data, size_t{count} * kPageData);
  std::vector<uint8_t> raw(size_t{count} * kPageRaw);
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* stored = raw.data() + size_t{i} * kPageRaw;
    std::memcpy(stored, data + size_t{i} * kPageData, kPageData);
    eccSpare(stored, stored + kPageData);
  }
  return store_->writeAt(pageOffset(first), raw.data(), raw.size());
}

}  // namespace mcfs
