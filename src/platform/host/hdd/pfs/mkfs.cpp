/*
 * Lays down an empty PFS file system across a partition's pieces, which piecesOf lists main first
 * and then subs in table order. mkfs first checks that each piece can hold its reserved zones plus
 * at least one more. It then places the log in the zones after the main piece's super-block zone
 * and bitmap, and puts the root directory inode right after the log, with its first directory
 * record in the zone after that. Each piece's bitmap is written with its reserved zones marked.
 * The super block is written last, backup before main, and the image is then flushed.
 */
#include "platform/host/hdd/pfs/mkfs.h"

#include <vector>

#include "platform/fileio.h"
#include "platform/host/hdd/apa.h"
#include "platform/host/hdd/pfs/dir.h"

namespace pfs {

// The loop stops at kApaMaxSubs as well as at nsub, so a larger sub count in the header never
// indexes past the sub table.
std::vector<Piece> piecesOf(const ApaDisk& disk, int mi) {
  const ApaBlock& m = disk.chain[mi];
  std::vector<Piece> out{{m.start(), m.length()}};
  for (uint32_t k = 0; k < m.nsub() && k < kApaMaxSubs; k++) out.push_back({m.subStart(k), m.subLength(k)});
  return out;
}

namespace {

// Bits are set least significant first, zone z at byte z/8 bit z%8: used 10 gives byte 0 = 0xFF
// and byte 1 = 0x03, with the rest of the bitmap left zero.
int writeBitmap(Volume& v, uint32_t sub, uint32_t used) {
  uint32_t sectors = bitmapSectors(v.zones(sub));
  std::vector<uint8_t> bits(static_cast<size_t>(sectors) * 512, 0);
  for (uint32_t z = 0; z < used; z++) bits[z / 8] |= static_cast<uint8_t>(1u << (z % 8));
  return v.writeSectors(sub, bitmapStart(sub, v.sectorsPerZone()), sectors, bits.data());
}

}  // namespace

int mkfs(std::shared_ptr<ApaImage> image, const std::vector<Piece>& pieces, const uint8_t now[8]) {
  // The main piece plus at most kMaxSubs (64) subs.
  if (pieces.empty() || pieces.size() > kMaxSubs + 1) return FIO_EINVAL;
  Volume v(std::move(image), pieces, kZoneSize);
  uint32_t spz = v.sectorsPerZone();
  // With 8192-byte zones the log takes 131072 / 8192 = 16 zones; the max keeps at least one zone
  // for any larger zone size.
  uint32_t logCount = std::max<uint32_t>(1, 131072 / kZoneSize);
  uint32_t mainZones = v.zones(0);
  uint32_t reserved = reservedZones(0, mainZones, spz, logCount);
  if (reserved + 1 > mainZones) return FIO_EINVAL;
  for (uint32_t sub = 1; sub < pieces.size(); sub++)
    if (reservedZones(sub, v.zones(sub), spz, logCount) + 1 > v.zones(sub)) return FIO_EINVAL;
  Super s;
  s.magic = kSuperMagic;
  s.version = kVersion;
  s.modver = kModver;
  s.zoneSize = kZoneSize;
  s.numSubs = static_cast<uint32_t>(pieces.size() - 1);
  // With 16 sectors per zone, the super sector 0x2000 lies in zone 512. The +1 skips that zone,
  // which also holds the backup, and the bitmap zones follow it, so the log starts at 513 +
  // bitmapZones.
  s.log = {kSuperSector / spz + 1 + bitmapZones(mainZones, spz), 0, static_cast<uint16_t>(logCount)};
  s.root = {s.log.zone + logCount, 0, 1};

  int r;
  Block log;
  emptyLogHeader(log.data());
  // Only the log's first 1024-byte block is written, holding the empty header.
  if ((r = v.writeSectors(0, s.log.zone * spz, 2, log.data())) < 0) return r;
  Block rec{};
  firstRecord(s.root, s.root, rec.data());
  if ((r = v.writeSectors(0, (s.root.zone + 1) * spz, 2, rec.data())) < 0) return r;
  Inode root = newInode(s.root, kModeDir | 0x1FF, kAttrClosed | kAttrSubdir, now);
  putLe16(&root.raw[kInUid], 0);
  putLe16(&root.raw[kInGid], 0);
  putLe32(&root.raw[kInSubpart], 0);
  root.entries.push_back({s.root.zone + 1, 0, 1});
  root.setSize(kRecord);
  Txn txn;
  // The Txn is never used again; the inode reaches disk through the direct write of root.raw
  // below.
  stageInode(txn, spz, root);
  if ((r = v.writeSectors(0, s.root.zone * spz, 2, root.raw.data())) < 0) return r;
  if ((r = writeBitmap(v, 0, reserved)) < 0) return r;
  for (uint32_t sub = 1; sub < pieces.size(); sub++)
    if ((r = writeBitmap(v, sub, reservedZones(sub, v.zones(sub), spz, logCount))) < 0) return r;
  uint8_t sector[512];
  encodeSuper(s, sector);
  // The backup super is written before the main one, so the main super only appears once
  // everything else has been written.
  if ((r = v.writeSectors(0, kSuperSector + 1, 1, sector)) < 0) return r;
  if ((r = v.writeSectors(0, kSuperSector, 1, sector)) < 0) return r;
  return v.image().flush();
}

}  // namespace pfs
