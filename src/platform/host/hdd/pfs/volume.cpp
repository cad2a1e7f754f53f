/*
 * Maps piece-relative sectors and zone runs onto byte offsets in the shared disk image. Any
 * transfer that would run past its piece's end fails with FIO_EIO before the image is touched.
 * Sector reads pass through an in-memory overlay of 512-byte sectors that replaces what the image
 * holds. Sector writes and the zone-run reads, writes and zeroing go straight to the image and
 * neither read nor change the overlay.
 */
#include "platform/host/hdd/pfs/volume.h"

#include "platform/fileio.h"

namespace pfs {

Volume::Volume(std::shared_ptr<ApaImage> image, std::vector<Piece> pieces, uint32_t zoneSize)
    : image_(std::move(image)), pieces_(std::move(pieces)), zoneSize_(zoneSize), spz_(zoneSize / 512) {}

// Zones 0 and 1 are never valid. The sum is taken in 64 bits so zone 0xFFFFFFFF with count 2 can't
// wrap around and pass the end check.
bool Volume::validSeg(Seg s) const {
  return s.sub < pieces_.size() && s.count >= 1 && s.zone >= 2 &&
         static_cast<uint64_t>(s.zone) + s.count <= zones(s.sub);
}

bool Volume::inside(uint32_t sub, uint64_t sector, uint64_t count) const {
  // Testing sector <= sectors first keeps the subtraction from underflowing. In a 100-sector
  // piece, sector 98 with count 3 is refused because 3 > 2.
  return sub < pieces_.size() && sector <= pieces_[sub].sectors && count <= pieces_[sub].sectors - sector;
}

int Volume::readSectors(uint32_t sub, uint32_t sector, uint32_t count, void* buf) const {
  if (!inside(sub, sector, count)) return FIO_EIO;
  int r = image_->readAt(byteOf(sub, sector), count * 512ull, buf);
  // With no overlay, readAt's own result is returned. Otherwise the buffer is patched and 0 is
  // returned.
  if (r < 0 || overlay_.empty()) return r;
  // Each sector of the read is looked up on its own, so an overlay can cover just part of a
  // multi-sector read.
  for (uint32_t i = 0; i < count; i++) {
    auto it = overlay_.find({sub, sector + i});
    if (it != overlay_.end()) std::memcpy(static_cast<uint8_t*>(buf) + 512 * i, it->second.data(), 512);
  }
  return 0;
}

int Volume::writeSectors(uint32_t sub, uint32_t sector, uint32_t count, const void* buf) {
  if (!inside(sub, sector, count)) return FIO_EIO;
  return image_->writeAt(byteOf(sub, sector), count * 512ull, buf);
}

int Volume::readData(Seg seg, uint64_t offset, size_t size, void* buf) const {
  uint64_t first = static_cast<uint64_t>(seg.zone) * spz_;
  // The whole segment must lie inside its piece, and the byte range must lie inside the segment. A
  // 2-zone run of 8192-byte zones allows offset + size up to 16384.
  if (!inside(seg.sub, first, static_cast<uint64_t>(seg.count) * spz_) ||
      offset + size > static_cast<uint64_t>(seg.count) * zoneSize_)
    return FIO_EIO;
  return image_->readAt(byteOf(seg.sub, first) + offset, size, buf);
}

int Volume::writeData(Seg seg, uint64_t offset, size_t size, const void* buf) {
  uint64_t first = static_cast<uint64_t>(seg.zone) * spz_;
  if (!inside(seg.sub, first, static_cast<uint64_t>(seg.count) * spz_) ||
      offset + size > static_cast<uint64_t>(seg.count) * zoneSize_)
    return FIO_EIO;
  return image_->writeAt(byteOf(seg.sub, first) + offset, size, buf);
}

int Volume::zeroData(Seg seg, uint64_t offset, uint64_t size) {
  uint64_t first = static_cast<uint64_t>(seg.zone) * spz_;
  if (!inside(seg.sub, first, static_cast<uint64_t>(seg.count) * spz_) ||
      offset + size > static_cast<uint64_t>(seg.count) * zoneSize_)
    return FIO_EIO;
  return image_->zeroAt(byteOf(seg.sub, first) + offset, size);
}

void Volume::overlay(uint32_t sub, uint32_t sector, const uint8_t* data) {
  std::array<uint8_t, 512> s;
  std::memcpy(s.data(), data, 512);
  // A later overlay of the same sector replaces the earlier one.
  overlay_[{sub, sector}] = s;
}

}  // namespace pfs
