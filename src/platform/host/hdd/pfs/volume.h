// A PFS partition's pieces inside the disk image: sector and zone addressing
// relative to each piece, every transfer checked against the piece's end.
#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host/hdd/image.h"
#include "platform/host/hdd/pfs/layout.h"

namespace pfs {

struct Piece {
  uint32_t start = 0;    // LBA of the piece's header
  uint32_t sectors = 0;  // length, header included
};

class Volume {
 public:
  Volume(std::shared_ptr<ApaImage> image, std::vector<Piece> pieces, uint32_t zoneSize);

  ApaImage& image() { return *image_; }
  const std::vector<Piece>& pieces() const { return pieces_; }
  // Limits addressing to the pieces the file system covers.
  void usePieces(uint32_t count) { pieces_.resize(count); }
  uint32_t zoneSize() const { return zoneSize_; }
  uint32_t sectorsPerZone() const { return spz_; }
  uint32_t zones(uint32_t sub) const { return sub < pieces_.size() ? pieces_[sub].sectors / spz_ : 0; }
  // A segment a file may own: a known piece, zones from 2 to its end.
  bool validSeg(Seg s) const;

  // KiB blocks and sectors addressed inside a piece.
  int readSectors(uint32_t sub, uint32_t sector, uint32_t count, void* buf) const;
  int writeSectors(uint32_t sub, uint32_t sector, uint32_t count, const void* buf);
  int readBlock(uint32_t sub, uint32_t sector, Block* out) const { return readSectors(sub, sector, 2, out->data()); }
  // File data: byte offset inside a zone run.
  int readData(Seg seg, uint64_t offset, size_t size, void* buf) const;
  int writeData(Seg seg, uint64_t offset, size_t size, const void* buf);
  int zeroData(Seg seg, uint64_t offset, uint64_t size);

  // Sectors a read-only mount sees in place of the disk's (a journal applied in memory).
  void overlay(uint32_t sub, uint32_t sector, const uint8_t* data512);

 private:
  bool inside(uint32_t sub, uint64_t sector, uint64_t count) const;
  uint64_t byteOf(uint32_t sub, uint64_t sector) const {
    return (static_cast<uint64_t>(pieces_[sub].start) + sector) * 512;
  }
  std::shared_ptr<ApaImage> image_;
  std::vector<Piece> pieces_;
  uint32_t zoneSize_, spz_;
  std::map<std::pair<uint32_t, uint32_t>, std::array<uint8_t, 512>> overlay_;
};

}  // namespace pfs
