// A card image file: its layout (pages of 528 bytes with ECC, or of 512 without)
// recognised by size, and page transfers that check and write the ECC.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/host/mc/image_store.h"

namespace mcfs {

class CardImage {
 public:
  // Recognises the layout from the file size (8, 16, 32 or 64 MB, with or
  // without ECC). FIO_EINVAL when the size fits no card.
  static int open(std::unique_ptr<ImageStore> store, std::unique_ptr<CardImage>* out);

  bool ecc() const { return ecc_; }
  uint32_t pages() const { return pages_; }
  uint32_t clusters() const { return pages_ / 2; }
  bool writable() const { return store_->writable(); }
  ImageStore& store() { return *store_; }

  // Reads count pages from first into out (512 bytes each), correcting single-bit
  // errors; FIO_EIO for a page the ECC cannot repair or a transfer that fails.
  int readPages(uint32_t first, uint32_t count, uint8_t* out);
  // Writes count pages of data, each with its ECC in the ECC layout.
  int writePages(uint32_t first, uint32_t count, const uint8_t* data);

  // Byte offset of a page's data in the image.
  uint64_t pageOffset(uint32_t page) const { return uint64_t{page} * (ecc_ ? 528 : 512); }

 private:
  CardImage(std::unique_ptr<ImageStore> store, bool ecc, uint32_t pages)
      : store_(std::move(store)), ecc_(ecc), pages_(pages) {}
  std::unique_ptr<ImageStore> store_;
  bool ecc_;
  uint32_t pages_;
};

// Image sizes of a card of this many pages.
constexpr uint64_t imageSize(uint32_t pages, bool ecc) { return uint64_t{pages} * (ecc ? 528 : 512); }

}  // namespace mcfs
