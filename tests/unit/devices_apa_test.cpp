// The APA partition scheme of the hard-disk image: format, create, remove,
// rename, expand, the journal, and damaged disks.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

#include "support/devices_support.h"
#include "platform/fileio.h"
#include "platform/host/hdd/image.h"

namespace {

// 2^30 bytes. The tests size images in multiples of it.
constexpr uint64_t kGiB = 1ull << 30;
// The same fixed stamp is handed to every change, so every run writes the same headers.
const uint8_t kStamp[8] = {0, 1, 2, 3, 4, 5, 0xE8, 0x07};

// The in-memory chain in disk is edited by the apa calls and reaches the file at path only through
// apaCommit.
struct Disk {
  std::string path;
  ApaImage image;
  ApaDisk disk;
};

// A formatted sparse image of the given size.
void makeDisk(Disk* d, uint64_t bytes) {
  d->path = devicesTempDir("apa") + "/hdd0.img";
  ASSERT_EQ(apaCreateImage(d->path, bytes), 0);
  ASSERT_EQ(d->image.open(d->path), 0);
  // An ASSERT inside a void helper only leaves the helper, so a failed makeDisk lets the calling
  // test carry on with a half-built Disk.
  ASSERT_EQ(apaLoad(d->image, &d->disk), ApaState::Formatted);
}

// The image is opened again and its table reloaded, so callers compare what the file holds rather
// than the chain they edited. The returned load state tells whether the table was accepted.
ApaState reload(Disk* d) {
  ApaImage fresh;
  EXPECT_EQ(fresh.open(d->path), 0);
  d->image = std::move(fresh);
  return apaLoad(d->image, &d->disk);
}

// The chain after __common as "start:MB:name" (free blocks "empty", subs "MAIN-subN").
std::string describe(const ApaDisk& disk) {
  std::ostringstream out;
  bool afterCommon = false;
  for (const ApaBlock& h : disk.chain) {
    // Every entry up to and including __common is skipped, because the system partitions are the
    // same on each formatted disk.
    if (!afterCommon) {
      afterCommon = h.id() == "__common";
      continue;
    }
    std::string name = h.id();
    if (h.isFree()) name = "empty";
    if (h.isSub()) {
      // A sub is named after the main partition whose start it records, or "?" when no entry
      // starts there.
      int mi = apaFindStart(disk, h.mainStart());
      name = (mi >= 0 ? disk.chain[mi].id() : std::string("?")) + "-sub" + std::to_string(h.number());
    }
    // The start is printed in hex sectors and the length in MB: 0x40000 sectors / 2048 sectors per
    // MB = 128.
    out << std::hex << "0x" << h.start() << std::dec << ":" << h.length() / 2048 << ":" << name << " ";
  }
  return out.str();
}

// The image's modification time in nanoseconds. The tests compare it before and after a call to
// show that the call wrote nothing.
int64_t mtimeNs(const std::string& path) {
  struct stat st;
  ::stat(path.c_str(), &st);
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Raw bytes are written into the image file around ApaImage, to damage headers or plant journal
// records.
void writeAt(const std::string& path, uint64_t offset, const void* data, size_t n) {
  int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, data, n, static_cast<off_t>(offset)), static_cast<ssize_t>(n));
  ::close(fd);
}

}  // namespace

// The chain is circular. __mbr's prev is __common's start 0x200000, and __common's next is 0. From
// __net on, each partition doubles in size: 128, 256, 512, then 1024 MB.
TEST(ApaFormat, LaysOutTheSystemPartitions) {
  Disk d;
  makeDisk(&d, 8 * kGiB);
  struct Row {
    const char* id;
    uint32_t start, length, prev, next;
    uint16_t type;
  } rows[] = {
      {"__mbr", 0x000000, 0x040000, 0x200000, 0x040000, 0x0001},
      {"__net", 0x040000, 0x040000, 0x000000, 0x080000, 0x0100},
      {"__system", 0x080000, 0x080000, 0x040000, 0x100000, 0x0100},
      {"__sysconf", 0x100000, 0x100000, 0x080000, 0x200000, 0x0100},
      {"__common", 0x200000, 0x200000, 0x100000, 0x000000, 0x0100},
  };
  ASSERT_EQ(d.disk.chain.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); i++) {
    const ApaBlock& h = d.disk.chain[i];
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(h.id(), rows[i].id);
    EXPECT_EQ(h.start(), rows[i].start);
    EXPECT_EQ(h.length(), rows[i].length);
    EXPECT_EQ(h.prev(), rows[i].prev);
    EXPECT_EQ(h.next(), rows[i].next);
    EXPECT_EQ(h.type(), rows[i].type);
    EXPECT_TRUE(h.valid());
  }
  const ApaBlock& mbr = d.disk.chain[0];
  // The MBR carries a fixed 32-byte text at 256, the value 2 at 288, and the same 8 bytes at both
  // 48 and 56.
  EXPECT_EQ(std::memcmp(&mbr.b[256], "Sony Computer Entertainment Inc.", 32), 0);
  EXPECT_EQ(mbr.u32(288), 2u);
  const uint8_t lock[8] = {0x8b, 0xbd, 0x61, 0x61, 0x7b, 0x39, 0xff, 0xa5};
  EXPECT_EQ(std::memcmp(&mbr.b[48], lock, 8), 0);
  EXPECT_EQ(std::memcmp(&mbr.b[56], lock, 8), 0);
  uint8_t journal[512];
  ASSERT_EQ(d.image.read(8, 1, journal), 0);
  EXPECT_EQ(std::memcmp(journal, "LAPA", 4), 0);  // u32 0x4150414C
  // These four bytes after the journal tag are zero on a fresh disk. This is the field the journal
  // tests set to 1 for a pending update, and that loading clears back to 0.
  EXPECT_EQ(journal[4] | journal[5] | journal[6] | journal[7], 0);
  // The largest single piece on this disk is 0x200000 sectors, which is 1024 MB.
  EXPECT_EQ(apaPartMax(d.image.sectors()), 0x200000u);
}

TEST(ApaFormat, RefusesADiskTooSmallForTheSystemPartitions) {
  std::string path = devicesTempDir("apa") + "/hdd0.img";
  // The system partitions alone end at sector 0x400000, which is 2 GiB, so a 1 GiB image cannot
  // hold them.
  EXPECT_EQ(apaCreateImage(path, 1 * kGiB), FIO_ENOSPC);
}

// Each piece sits at a multiple of its own size. B (1024 MB) therefore goes to 0x600000, and the
// gap after A is filled with free blocks of 128, 256 and 512 MB. A request takes the first free
// block that fits, splitting a larger one: E cuts the 256 into 128 + 128. Two equal free
// neighbours merge into one block twice as large, as 0x400000 and 0x440000 do. Free blocks at the
// end of the chain are dropped.
TEST(ApaCreate, PlacesAndFreesAsTheDriverDoes) {
  Disk d;
  makeDisk(&d, 8 * kGiB);
  struct Step {
    char op;  // c create, r remove
    const char* id;
    uint32_t mb;
    const char* chain;
  } steps[] = {
      {'c', "A", 128, "0x400000:128:A "},
      {'c', "B", 1024, "0x400000:128:A 0x440000:128:empty 0x480000:256:empty 0x500000:512:empty 0x600000:1024:B "},
      {'c', "C", 128, "0x400000:128:A 0x440000:128:C 0x480000:256:empty 0x500000:512:empty 0x600000:1024:B "},
      {'c', "E", 128,
       "0x400000:128:A 0x440000:128:C 0x480000:128:E 0x4c0000:128:empty 0x500000:512:empty 0x600000:1024:B "},
      {'c', "D", 384,
       "0x400000:128:A 0x440000:128:C 0x480000:128:E 0x4c0000:128:D-sub1 0x500000:256:D 0x580000:256:empty "
       "0x600000:1024:B "},
      {'r', "A", 0,
       "0x400000:128:empty 0x440000:128:C 0x480000:128:E 0x4c0000:128:D-sub1 0x500000:256:D 0x580000:256:empty "
       "0x600000:1024:B "},
      {'r', "C", 0,
       "0x400000:256:empty 0x480000:128:E 0x4c0000:128:D-sub1 0x500000:256:D 0x580000:256:empty 0x600000:1024:B "},
      {'r', "D", 0, "0x400000:256:empty 0x480000:128:E 0x4c0000:128:empty 0x500000:512:empty 0x600000:1024:B "},
      {'r', "B", 0, "0x400000:256:empty 0x480000:128:E "},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(1, s.op) + s.id);
    int r = s.op == 'c' ? apaCreate(&d.disk, s.id, s.mb, APA_TYPE_PFS, kStamp) : apaRemove(&d.disk, s.id, kStamp);
    ASSERT_GE(r, 0);
    ASSERT_EQ(apaCommit(d.image, &d.disk), 0);
    // Each step is committed and reloaded, so the expected chain is the one read back from the
    // file.
    ASSERT_EQ(reload(&d), ApaState::Formatted);  // what the disk now holds
    EXPECT_EQ(describe(d.disk), s.chain);
  }
}

// The size is rounded up to pieces of powers of two, with 128 MB as the least. 3000 becomes three
// pieces of 1024, 384 becomes 256 + 128, 200 becomes 256, and 1 becomes 128. apaCreate returns the
// MB it made.
TEST(ApaCreate, ChoosesPowerOfTwoPieces) {
  struct Case {
    uint32_t mb;
    int created;
    const char* chain;
  } cases[] = {
      {3000, 3072, "0x400000:1024:P 0x600000:1024:P-sub1 0x800000:1024:P-sub2 "},
      {384, 384, "0x400000:256:P 0x480000:128:P-sub1 "},
      {200, 256, "0x400000:256:P "},
      {1, 128, "0x400000:128:P "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mb);
    Disk d;
    makeDisk(&d, 8 * kGiB);
    EXPECT_EQ(apaCreate(&d.disk, "P", c.mb, APA_TYPE_PFS, kStamp), c.created);
    ASSERT_EQ(apaCommit(d.image, &d.disk), 0);
    ASSERT_EQ(reload(&d), ApaState::Formatted);
    EXPECT_EQ(describe(d.disk), c.chain);
    int mi = apaFindMain(d.disk, "P");
    EXPECT_TRUE(apaPartitionIntact(d.disk, mi));
    // Main and subs are counted together: 384 MB × 2048 = 786432 sectors.
    EXPECT_EQ(apaPartitionSectors(d.disk, mi), static_cast<uint64_t>(c.created) * 2048);
  }
}

TEST(ApaCreate, RefusesBadRequestsWithoutWriting) {
  Disk d;
  makeDisk(&d, 8 * kGiB);
  ASSERT_GE(apaCreate(&d.disk, "TAKEN", 128, APA_TYPE_PFS, kStamp), 0);
  ASSERT_EQ(apaCommit(d.image, &d.disk), 0);
  struct Case {
    const char* id;
    uint32_t mb;
    int result;
  } cases[] = {
      {"", 128, FIO_EINVAL},
      {"0123456789012345678901234567890123", 128, FIO_EINVAL},
      {"a,b", 128, FIO_EINVAL},
      {" lead", 128, FIO_EINVAL},
      {"a/b", 128, FIO_EINVAL},
      {"..", 128, FIO_EINVAL},
      {"TAKEN", 128, FIO_EEXIST},
      {"ZERO", 0, FIO_EINVAL},
      {"HUGE", 7000, FIO_ENOSPC},  // 6 GB free of 8: never a part of it
  };
  // The mtime and the chain are taken once, and neither may change across all the refused
  // requests.
  int64_t before = mtimeNs(d.path);
  std::string chain = describe(d.disk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(apaCreate(&d.disk, c.id, c.mb, APA_TYPE_PFS, kStamp), c.result);
    EXPECT_EQ(describe(d.disk), chain);
  }
  EXPECT_EQ(mtimeNs(d.path), before);
}

TEST(ApaExpandRename, ChangeOnlyTheirPartition) {
  Disk d;
  makeDisk(&d, 8 * kGiB);
  ASSERT_GE(apaCreate(&d.disk, "P", 128, APA_TYPE_PFS, kStamp), 0);
  ASSERT_GE(apaCreate(&d.disk, "Q", 128, APA_TYPE_PFS, kStamp), 0);
  // P keeps its 128 MB main at 0x400000. Its new pieces go after Q as subs, 256 MB at 0x480000 and
  // 128 MB at 0x500000.
  EXPECT_EQ(apaExpand(&d.disk, "P", 300, kStamp), 384);  // rounded to 3 x 128: 256 + 128
  EXPECT_EQ(apaRename(&d.disk, "P", "Q", kStamp), FIO_EEXIST);
  // System partitions cannot be renamed. A taken name or a bad character is refused before
  // anything changes.
  EXPECT_EQ(apaRename(&d.disk, "__system", "SYS", kStamp), FIO_EACCES);
  EXPECT_EQ(apaRename(&d.disk, "P", "a,b", kStamp), FIO_EINVAL);
  EXPECT_EQ(apaRename(&d.disk, "P", "R", kStamp), 0);
  ASSERT_EQ(apaCommit(d.image, &d.disk), 0);
  ASSERT_EQ(reload(&d), ApaState::Formatted);
  EXPECT_EQ(describe(d.disk),
            "0x400000:128:R 0x440000:128:Q 0x480000:256:R-sub1 0x500000:128:R-sub2 ");
  int mi = apaFindMain(d.disk, "R");
  EXPECT_EQ(d.disk.chain[mi].nsub(), 2u);
  EXPECT_TRUE(apaPartitionIntact(d.disk, mi));
  // Only the last sub is removed, so nsub goes from 2 to 1 and the main stays.
  EXPECT_EQ(apaRemoveLastSub(&d.disk, "R", kStamp), 0);
  EXPECT_EQ(d.disk.chain[apaFindMain(d.disk, "R")].nsub(), 1u);
  EXPECT_EQ(apaRemove(&d.disk, "__sysconf", kStamp), FIO_EACCES);
  EXPECT_EQ(apaRemove(&d.disk, "NONE", kStamp), FIO_ENOENT);
  // 64 × 1024 × 3 MB is 192 GiB, far past the 8 GiB disk.
  EXPECT_EQ(apaExpand(&d.disk, "R", 64 * 1024 * 3, kStamp), FIO_ENOSPC);
}

// The file keeps its full 40 GiB size, yet under 2 MiB are allocated after three 2048 MB
// partitions are made and one is removed.
TEST(ApaImageFile, StaysSparse) {
  Disk d;
  makeDisk(&d, 40 * kGiB);
  for (const char* id : {"A", "B", "C"}) ASSERT_GE(apaCreate(&d.disk, id, 2048, APA_TYPE_PFS, kStamp), 0);
  ASSERT_EQ(apaCommit(d.image, &d.disk), 0);
  ASSERT_EQ(apaRemove(&d.disk, "B", kStamp), 0);
  ASSERT_EQ(apaCommit(d.image, &d.disk), 0);
  struct stat st;
  ASSERT_EQ(::stat(d.path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, static_cast<off_t>(40 * kGiB));
  EXPECT_LT(devicesAllocatedBytes(d.path), 2 * 1024 * 1024);
}

TEST(ApaJournal, AnInterruptedUpdateIsCompletedOnTheNextRead) {
  Disk d;
  makeDisk(&d, 8 * kGiB);
  // An update stopped after its journal was written: __net renamed, not yet in place.
  ApaBlock changed = d.disk.chain[1];
  changed.setId("__netx");
  changed.seal();
  // A header spans two sectors, so 1024 bytes are written.
  writeAt(d.path, 10 * 512, changed.b.data(), 1024);
  uint8_t j[512] = {0x4C, 0x41, 0x50, 0x41, 1, 0, 0, 0, 0, 0, 0x04, 0};
  writeAt(d.path, 8 * 512, j, 512);
  // Loading applies the journal's copy and then clears the pending mark, which the test reads back
  // as byte 4 = 0.
  ASSERT_EQ(reload(&d), ApaState::Formatted);
  EXPECT_EQ(d.disk.chain[1].id(), "__netx");
  uint8_t after[512];
  ASSERT_EQ(d.image.read(8, 1, after), 0);
  EXPECT_EQ(after[4], 0);
}

// The MBR's first four bytes are overwritten after the journal holds a complete copy. The header
// then fails valid(), but the load puts the journal's version back.
TEST(ApaJournal, AHalfWrittenMbrIsRestoredFromTheJournal) {
  Disk d;
  makeDisk(&d, 8 * kGiB);
  ApaBlock mbr = d.disk.chain[0];
  mbr.setU32(304, 0x2020);  // the update: a boot program's place
  mbr.seal();
  writeAt(d.path, 10 * 512, mbr.b.data(), 1024);
  uint8_t j[512] = {0x4C, 0x41, 0x50, 0x41, 1};
  writeAt(d.path, 8 * 512, j, 512);
  uint32_t torn = 0xDEADBEEF;  // the update stopped in the middle of the header
  writeAt(d.path, 0, &torn, 4);
  ApaImage check;
  ASSERT_EQ(check.open(d.path), 0);
  ApaBlock onDisk;
  ASSERT_EQ(check.read(0, 2, onDisk.b.data()), 0);
  ASSERT_FALSE(onDisk.valid());
  ASSERT_EQ(reload(&d), ApaState::Formatted);
  EXPECT_EQ(d.disk.chain[0].u32(304), 0x2020u);
}

// Each case damages a fresh disk in one way. reseal recomputes the checksum so that only the bad
// link or size is left to find. The unchanged mtime shows the load wrote nothing, not even a
// journal replay.
TEST(ApaDamage, ReadsAsUnformattedAndIsNeverWritten) {
  struct Case {
    const char* what;
    uint64_t offset;   // byte to change
    uint32_t value;    // written as u32 there
    bool reseal;       // recompute the checksum of the header at sealAt
    uint64_t sealAt;
    uint64_t truncateTo;
  } cases[] = {
      {"checksum of __mbr", 0 * 512 + 40, 0x12345678, false, 0, 0},
      {"checksum of __sysconf", 0x100000ull * 512 + 20, 0x41, false, 0, 0},
      {"magic of __system", 0x80000ull * 512 + 4, 0x00415042, false, 0, 0},
      {"link loops back", 0x200000ull * 512 + 8, 0x40000, true, 0x200000ull * 512, 0},
      {"link past the disk", 0x200000ull * 512 + 8, 0x7FFFFFF0, true, 0x200000ull * 512, 0},
      {"size past the disk", 0x200000ull * 512 + 68, 0x4000000, true, 0x200000ull * 512, 0},
      {"link into the middle of a partition", 0x100000ull * 512 + 8, 0x180000, true, 0x100000ull * 512, 0},
      {"error sector holds junk", 6 * 512 + 8, 1, false, 0, 0},
      {"truncated image", 0, 0, false, 0, 0x300000ull * 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Disk d;
    makeDisk(&d, 8 * kGiB);
    if (c.truncateTo) {
      // Cutting the file at sector 0x300000 falls inside __common, which ends at 0x400000.
      ASSERT_EQ(::truncate(d.path.c_str(), static_cast<off_t>(c.truncateTo)), 0);
    } else {
      writeAt(d.path, c.offset, &c.value, 4);
      if (c.reseal) {
        ApaBlock h;
        ASSERT_EQ(d.image.read(static_cast<uint32_t>(c.sealAt / 512), 2, h.b.data()), 0);
        h.seal();
        writeAt(d.path, c.sealAt, h.b.data(), 1024);
      }
    }
    int64_t before = mtimeNs(d.path);
    EXPECT_EQ(reload(&d), ApaState::Unformatted);
    EXPECT_EQ(mtimeNs(d.path), before);
  }
}

// One main partition's table is set to disagree with its sub. Only that partition is reported
// broken, and remove and expand answer EIO for it instead of changing anything.
TEST(ApaDamage, ABrokenSubTableMakesOnlyThatPartitionInaccessible) {
  Disk d;
  makeDisk(&d, 8 * kGiB);
  ASSERT_GE(apaCreate(&d.disk, "P", 384, APA_TYPE_PFS, kStamp), 0);
  ASSERT_GE(apaCreate(&d.disk, "Q", 128, APA_TYPE_PFS, kStamp), 0);
  int mi = apaFindMain(d.disk, "P");
  d.disk.chain[mi].setU32(516, 0x80000);  // the table says 256 MB, the sub holds 128
  ASSERT_EQ(apaCommit(d.image, &d.disk), 0);
  ASSERT_EQ(reload(&d), ApaState::Formatted);
  EXPECT_FALSE(apaPartitionIntact(d.disk, apaFindMain(d.disk, "P")));
  EXPECT_TRUE(apaPartitionIntact(d.disk, apaFindMain(d.disk, "Q")));
  EXPECT_EQ(apaRemove(&d.disk, "P", kStamp), FIO_EIO);
  EXPECT_EQ(apaExpand(&d.disk, "P", 128, kStamp), FIO_EIO);
}
