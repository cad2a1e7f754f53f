/*
 * Converts the super block between bytes and Super, checks it, and computes block checksums and
 * the zones each piece reserves for metadata. All fields are little-endian at fixed offsets.
 */
#include "platform/host/hdd/pfs/layout.h"

#include "platform/fileio.h"

namespace pfs {

Super decodeSuper(const uint8_t* p) {
  Super s;
  s.magic = getLe32(p);
  s.version = getLe32(p + 4);
  s.modver = getLe32(p + 8);
  s.fsck = getLe32(p + 12);
  s.zoneSize = getLe32(p + 16);
  s.numSubs = getLe32(p + 20);
  s.log = getSeg(p + 24);
  s.root = getSeg(p + 32);
  return s;
}

void encodeSuper(const Super& s, uint8_t p[512]) {
  std::memset(p, 0, 512);
  putLe32(p, s.magic);
  putLe32(p + 4, s.version);
  putLe32(p + 8, s.modver);
  putLe32(p + 12, s.fsck);
  putLe32(p + 16, s.zoneSize);
  putLe32(p + 20, s.numSubs);
  putSeg(p + 24, s.log);
  putSeg(p + 32, s.root);
}

int checkSuper(const Super& s, uint32_t subsInPartition) {
  if (s.magic != kSuperMagic || s.version > kVersion) return FIO_EIO;
  // The zone size must be a power of two from 2048 to 131072 bytes.
  if (s.zoneSize < 2048 || s.zoneSize > 131072 || (s.zoneSize & (s.zoneSize - 1))) return FIO_EIO;
  if (s.numSubs > kMaxSubs || s.numSubs > subsInPartition) return FIO_EIO;
  // The log and the root live in the main piece, and the root is one zone.
  if (s.log.sub != 0 || s.log.count == 0 || s.root.sub != 0 || s.root.count != 1) return FIO_EIO;
  return 0;
}

uint32_t blockChecksum(const uint8_t* block) {
  uint32_t sum = 0;
  // Starts at 4 so the checksum word at offset 0 is left out, as readChecked expects.
  for (size_t off = 4; off < 1024; off += 4) sum += getLe32(block + off);
  return sum;
}

uint32_t bitmapSectors(uint32_t zones) {
  uint32_t q = zones / 8 + zones % 8;
  return q / 512 + q % 512;
}

uint32_t bitmapZones(uint32_t zones, uint32_t spz) { return (bitmapSectors(zones) + spz - 1) / spz; }

uint32_t reservedZones(uint32_t sub, uint32_t zones, uint32_t spz, uint32_t logCount) {
  uint32_t bz = bitmapZones(zones, spz);
  // Other pieces reserve one zone plus their bitmap; the main piece also reserves the zones up to
  // and including the super block's, the log, and two more.
  if (sub != 0) return 1 + bz;
  return kSuperSector / spz + 1 + bz + logCount + 2;
}

}  // namespace pfs
