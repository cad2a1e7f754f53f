/*
 * Reads and writes the sparse disk image through a host file descriptor, and loads and commits the
 * APA header chain. apaLoad first replays a sound journal, then checks sector 0, the error sectors
 * and every header of the chain. apaCommit writes changed headers in batches: each batch is copied
 * into the journal area and flushed, then written in place and flushed, and then the journal is
 * reset. An interruption therefore leaves either a journal to replay or completed writes.
 * Formatting punches or zeroes the old data and commits a fresh chain the same way.
 */
#include "platform/host/hdd/image.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <algorithm>
#include <set>
#include <vector>

#include "platform/clock.h"
#include "platform/fileio.h"
#include "platform/host/fileio/le_fields.h"

namespace {

constexpr uint32_t kJournalSector = 8;
// Journal copies sit two sectors apart from here. Copy i lies at 10 + 2i, so copy 3 is at sectors
// 16 and 17.
constexpr uint32_t kJournalCopies = 10;
// The journal sector holds at most 8 + 4 × 126 = 512 bytes of entries. Its 126 copies fill sectors
// 10 to 261.
constexpr uint32_t kJournalMax = 126;
constexpr uint32_t kJournalMagic = 0x4150414C;  // "APAL"
constexpr uint64_t kSector = 512;
constexpr char kBanner[] = "Sony Computer Entertainment Inc.";

bool readBlock(const ApaImage& image, uint32_t lba, ApaBlock* h) {
  // A header that would run past the image's end reads as missing. The check subtracts rather than
  // adds, so it cannot overflow.
  if (lba >= image.sectors() || image.sectors() - lba < kApaHeaderSectors) return false;
  return image.read(lba, kApaHeaderSectors, h->b.data()) == 0;
}

// Error sectors 6 and 7 hold one u32 each; anything else there means the disk
// is not one the driver formatted.
bool errorSectorsClean(const ApaImage& image) {
  uint8_t s[1024];
  // The first u32 of each sector is allowed to be anything; only offsets 4 to 508 must be zero.
  if (image.read(6, 2, s) != 0) return false;
  for (int sector = 0; sector < 2; sector++)
    for (int off = 4; off < 512; off += 4)
      if (getLe32(s + sector * 512 + off)) return false;
  return true;
}

// An update that was interrupted left its headers in the journal: put them in
// place. Only a journal whose every entry is sound is replayed.
void replayJournal(ApaImage& image, bool mbrSound) {
  uint8_t j[512];
  // A read-only image is never replayed, so the journal stays in place for a later writable open.
  if (!image.writable() || image.read(kJournalSector, 1, j) != 0) return;
  if (getLe32(j) != kJournalMagic) return;
  uint32_t count = getLe32(j + 4);
  // A count of zero is the reset state, and a count above kJournalMax cannot come from
  // writeJournal.
  if (count == 0 || count > kJournalMax) return;
  std::vector<ApaBlock> copies(count);
  for (uint32_t i = 0; i < count; i++) {
    uint32_t target = getLe32(j + 8 + 4 * i);
    if (!readBlock(image, kJournalCopies + 2 * i, &copies[i])) return;
    // Each copy must be a valid header whose start matches the target it is written for, and must
    // fit inside the image. One bad entry drops the whole replay.
    if (!copies[i].valid() || copies[i].start() != target || target >= image.sectors() ||
        image.sectors() - target < kApaHeaderSectors || (target != 0 && target < 263))
      return;
  }
  bool banner = mbrSound;
  for (const ApaBlock& h : copies)
    if (h.start() == 0 && !std::memcmp(&h.b[256], kBanner, 32)) banner = true;
  if (!banner) return;
  // If a write fails here, the journal stays in place, so the next load replays it again.
  for (const ApaBlock& h : copies)
    if (image.write(h.start(), kApaHeaderSectors, h.b.data()) != 0) return;
  // The headers are made durable before the journal is cleared. A crash in between only causes a
  // harmless second replay.
  image.flush();
  std::memset(j, 0, sizeof j);
  putLe32(j, kJournalMagic);
  image.write(kJournalSector, 1, j);
  image.flush();
}

// The copies are written and flushed before the journal sector that names them. The journal sector
// therefore never points at copies that were not yet written.
int writeJournal(ApaImage& image, const std::vector<const ApaBlock*>& batch) {
  uint8_t j[512] = {};
  putLe32(j, kJournalMagic);
  putLe32(j + 4, static_cast<uint32_t>(batch.size()));
  for (size_t i = 0; i < batch.size(); i++) {
    putLe32(j + 8 + 4 * i, batch[i]->start());
    // The caller keeps a batch within kJournalMax, so entry offsets reach at most 8 + 4 × 125 =
    // 508.
    int r = image.write(kJournalCopies + 2 * static_cast<uint32_t>(i), kApaHeaderSectors, batch[i]->b.data());
    if (r < 0) return r;
  }
  int r = image.flush();
  if (r < 0) return r;
  return image.write(kJournalSector, 1, j);
}

// The magic with a count of zero is what replayJournal treats as an empty journal.
int resetJournal(ApaImage& image) {
  uint8_t j[512] = {};
  putLe32(j, kJournalMagic);
  return image.write(kJournalSector, 1, j);
}

}  // namespace

int ApaImage::open(const std::string& path) {
  // The image may be a link the user made to a disk image kept elsewhere.
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  writable_ = fd >= 0;
  // On a permission or read-only file system error, the image is opened read-only. writable_ stays
  // false, so every write returns EROFS.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file or a link loop reads as no disk connected; other errors go through
  // confineError.
  if (fd < 0) return errno == ENOENT || errno == ELOOP ? FIO_ENODEV : confineError(errno);
  fd_ = HostFd(fd);
  struct stat st;
  // Only a regular file is accepted; a directory or a device node reads as no disk.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return FIO_ENODEV;
  uint64_t s = static_cast<uint64_t>(st.st_size) / kSector;
  // The size rounds down to whole sectors and is capped at the u32 maximum. A 1000-byte file, for
  // example, has 1 sector.
  sectors_ = s > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(s);
  return 0;
}

int ApaImage::read(uint32_t lba, uint32_t count, void* buf) const {
  // Writing the check as count > sectors_ - lba keeps it free of overflow. lba equal to sectors_
  // with a count of 0 passes.
  if (lba > sectors_ || count > sectors_ - lba) return FIO_EIO;
  size_t want = count * kSector;
  ssize_t n = ::pread(fd_.get(), buf, want, static_cast<off_t>(lba * kSector));
  // One pread is issued, and a short read counts as EIO.
  return n == static_cast<ssize_t>(want) ? 0 : FIO_EIO;
}

int ApaImage::write(uint32_t lba, uint32_t count, const void* buf) {
  if (!writable_) return FIO_EROFS;
  if (lba > sectors_ || count > sectors_ - lba) return FIO_EIO;
  size_t want = count * kSector;
  ssize_t n = ::pwrite(fd_.get(), buf, want, static_cast<off_t>(lba * kSector));
  return n == static_cast<ssize_t>(want) ? 0 : FIO_EIO;
}

// The range is read first, so an already-zero range, such as a hole, is left untouched and never
// allocates space. Otherwise the range is punched, with a fallback to writing zeros.
int ApaImage::zero(uint32_t lba, uint32_t count) {
  if (lba > sectors_ || count > sectors_ - lba) return FIO_EIO;
  std::vector<uint8_t> buf(count * kSector);
  if (read(lba, count, buf.data()) != 0) return FIO_EIO;
  bool clean = true;
  for (uint8_t c : buf)
    if (c) { clean = false; break; }
  if (clean) return 0;
  if (::fallocate(fd_.get(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(lba * kSector),
                  static_cast<off_t>(count * kSector)) == 0)
    return 0;
  std::fill(buf.begin(), buf.end(), 0);
  return write(lba, count, buf.data());
}

int ApaImage::punchAll() {
  if (!writable_) return FIO_EROFS;
  struct stat st;
  if (::fstat(fd_.get(), &st) != 0) return confineError(errno);
  // When the host cannot punch holes, the result is EIO, and apaFormatImage clears selected
  // sectors instead.
  if (::fallocate(fd_.get(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, st.st_size) == 0) return 0;
  return FIO_EIO;
}

int ApaImage::readAt(uint64_t offset, size_t size, void* buf) const {
  uint64_t end = static_cast<uint64_t>(sectors_) * kSector;
  if (offset > end || size > end - offset) return FIO_EIO;
  auto* p = static_cast<uint8_t*>(buf);
  // pread may return fewer bytes than asked, so the loop continues. A return of 0 (end of file)
  // counts as an error.
  while (size > 0) {
    ssize_t n = ::pread(fd_.get(), p, size, static_cast<off_t>(offset));
    if (n <= 0) return FIO_EIO;
    p += n;
    offset += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int ApaImage::writeAt(uint64_t offset, size_t size, const void* buf) {
  if (!writable_) return FIO_EROFS;
  uint64_t end = static_cast<uint64_t>(sectors_) * kSector;
  if (offset > end || size > end - offset) return FIO_EIO;
  auto* p = static_cast<const uint8_t*>(buf);
  while (size > 0) {
    ssize_t n = ::pwrite(fd_.get(), p, size, static_cast<off_t>(offset));
    // ENOSPC is kept distinct from EIO, so a full host disk is reported as such.
    if (n <= 0) return n < 0 && errno == ENOSPC ? FIO_ENOSPC : FIO_EIO;
    p += n;
    offset += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int ApaImage::zeroAt(uint64_t offset, uint64_t size) {
  if (!writable_) return FIO_EROFS;
  uint64_t end = static_cast<uint64_t>(sectors_) * kSector;
  if (offset > end || size > end - offset) return FIO_EIO;
  if (size == 0) return 0;
  if (::fallocate(fd_.get(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                  static_cast<off_t>(size)) == 0)
    return 0;
  // The fallback buffer is at most 1 MiB. Zeroing 3.5 MiB, for example, writes chunks of 1, 1, 1
  // and 0.5 MiB.
  std::vector<uint8_t> zeros(static_cast<size_t>(std::min<uint64_t>(size, 1 << 20)));
  while (size > 0) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(size, zeros.size()));
    int r = writeAt(offset, n, zeros.data());
    if (r < 0) return r;
    offset += n;
    size -= n;
  }
  return 0;
}

// fdatasync makes the data durable without forcing unrelated metadata.
int ApaImage::flush() { return ::fdatasync(fd_.get()) == 0 ? 0 : FIO_EIO; }

ApaState apaLoad(ApaImage& image, ApaDisk* disk) {
  *disk = ApaDisk();
  disk->totalSectors = image.sectors();
  ApaBlock mbr;
  // Failing here means the image is smaller than one header.
  if (!readBlock(image, 0, &mbr)) return ApaState::Unformatted;
  // A sound journal is replayed only on a disk that is the driver's: its
  // sector 0 or the journal's copy of it carries the banner.
  replayJournal(image, mbr.valid() && !std::memcmp(&mbr.b[256], kBanner, 32));
  // Sector 0 is read again because the replay may have rewritten it.
  if (!readBlock(image, 0, &mbr)) return ApaState::Unformatted;
  if (!mbr.valid() || std::memcmp(&mbr.b[256], kBanner, 32) != 0 || mbr.start() != 0 ||
      mbr.length() == 0 || mbr.length() > image.sectors() || !errorSectorsClean(image))
    return ApaState::Unformatted;
  disk->chain.push_back(mbr);
  // This caps the chain length on top of the ascending-start check. A 0x100000-sector image, for
  // example, allows 66 steps.
  uint64_t maxSteps = image.sectors() / 0x4000 + 2;
  const ApaBlock* cur = &disk->chain.back();
  while (cur->next() != 0) {
    // end is computed as uint64, so start + length cannot wrap.
    uint64_t end = static_cast<uint64_t>(cur->start()) + cur->length();
    uint32_t next = cur->next();
    // Ascending, non-overlapping starts: a loop or a link back is impossible.
    if (next < end || next >= image.sectors() || disk->chain.size() > maxSteps) return ApaState::Unformatted;
    ApaBlock h;
    if (!readBlock(image, next, &h) || !h.valid() || h.start() != next || h.length() == 0 ||
        static_cast<uint64_t>(h.start()) + h.length() > image.sectors())
      return ApaState::Unformatted;
    disk->chain.push_back(h);
    cur = &disk->chain.back();
  }
  // onDisk records every header as read, keyed by start sector. apaCommit updates it after its
  // writes.
  for (const ApaBlock& h : disk->chain) disk->onDisk[h.start()] = h.b;
  return ApaState::Formatted;
}

int apaCommit(ApaImage& image, ApaDisk* disk) {
  if (!image.writable()) return FIO_EROFS;
  apaRelink(disk);
  std::vector<const ApaBlock*> dirty = apaDirty(*disk);
  // Dirty headers go out in batches of up to 126. 300 headers, for example, go as 126, 126 and 48,
  // each journaled and reset before the next batch.
  for (size_t first = 0; first < dirty.size(); first += kJournalMax) {
    size_t last = std::min(dirty.size(), first + kJournalMax);
    std::vector<const ApaBlock*> batch(dirty.begin() + static_cast<long>(first), dirty.begin() + static_cast<long>(last));
    int r = writeJournal(image, batch);
    if (r < 0) return r;
    if ((r = image.flush()) < 0) return r;
    for (const ApaBlock* h : batch)
      if ((r = image.write(h->start(), kApaHeaderSectors, h->b.data())) < 0) return r;
    if ((r = image.flush()) < 0) return r;
    if ((r = resetJournal(image)) < 0) return r;
  }
  // onDisk is updated only after every batch succeeded; an earlier error returns before this
  // point.
  for (const ApaBlock* h : dirty) disk->onDisk[h->start()] = h->b;
  // Stale data in a new main's attribute area or superblock must never look valid.
  for (uint32_t start : disk->newMains) {
    // Failures of these zeroing writes are not reported; only the final flush decides the result.
    image.zero(start + kApaAttrSector, 2);
    // The second pair is zeroed only when it fits inside the image.
    if (static_cast<uint64_t>(start) + 0x2002 <= image.sectors()) image.zero(start + 0x2000, 2);
  }
  disk->newMains.clear();
  return image.flush();
}

int apaFormatImage(ApaImage& image, ApaDisk* disk) {
  if (!image.writable()) return FIO_EROFS;
  uint8_t now[8];
  platformLocalTime(now);
  ApaDisk fresh;
  int r = apaFormat(&fresh, image.sectors(), now);
  if (r < 0) return r;
  // Without hole punching, the fallback clears error sectors 6 and 7, two sectors at each kApaUnit
  // step from 0x2000, and the attribute sectors inside the system size.
  if (image.punchAll() != 0) {
    // No hole punching here: clear what a format must clear.
    image.zero(6, 2);
    for (uint64_t lba = 0x2000; lba + 2 <= image.sectors(); lba += kApaUnit)
      image.zero(static_cast<uint32_t>(lba), 2);
    for (uint32_t lba = 0; lba < kApaSystemSize; lba += kApaUnit) image.zero(lba + kApaAttrSector, 2);
  }
  // The journal is reset first, so a journal left from the old disk can never be replayed over the
  // fresh chain.
  if ((r = resetJournal(image)) < 0) return r;
  // onDisk and newMains are emptied because the whole image was just cleared.
  fresh.onDisk.clear();
  fresh.newMains.clear();
  if ((r = apaCommit(image, &fresh)) < 0) return r;
  *disk = std::move(fresh);
  return 0;
}

int apaCreateSparse(const std::string& path, uint64_t totalBytes) {
  // O_EXCL and O_NOFOLLOW make an existing file or link an error instead of a target to overwrite.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return confineError(errno);
  // ftruncate gives the file its size without writing data, leaving it sparse.
  int r = ::ftruncate(fd, static_cast<off_t>(totalBytes)) == 0 ? 0 : confineError(errno);
  ::close(fd);
  // The file is removed on failure, so no image of the wrong size remains.
  if (r < 0) {
    ::unlink(path.c_str());
  }
  return r;
}

int apaCreateImage(const std::string& path, uint64_t totalBytes) {
  int r = apaCreateSparse(path, totalBytes);
  if (r < 0) return r;
  ApaImage image;
  // The image is reopened through ApaImage::open, so the sector rounding and writability rules
  // apply to the new image too.
  if ((r = image.open(path)) < 0) return r;
  ApaDisk disk;
  return apaFormatImage(image, &disk);
}
