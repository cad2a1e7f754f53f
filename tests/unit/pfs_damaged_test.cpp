// Damaged PFS file systems: each damage gives an error where it is met and
// leaves every byte of the image as it was; nothing crashes or hangs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "platform/hdd.h"
#include "platform/host/hdd/pfs/layout.h"
#include "support/devices_support.h"
#include "support/pfs_support.h"

namespace {

// Direct access to the image's bytes.
struct Raw {
  std::string path;
  // The buffer starts zeroed, so a read that falls short or fails returns zeros for the missing
  // bytes.
  std::vector<uint8_t> read(uint64_t at, size_t n) const {
    std::vector<uint8_t> b(n);
    std::ifstream f(path, std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(n));
    return b;
  }
  void write(uint64_t at, const std::vector<uint8_t>& b) const {
    // Opening with both in and out changes bytes in place without truncating the image.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

// The partition under test: a 128 MB PFS with /F (20,000 bytes) and /DIR/G.
struct Part {
  Raw raw;
  uint64_t start = 0;  // byte offset of the partition
  // Zones are 8192 bytes, so a 128 MB partition has 16384 zones. The super block sits at sector
  // 0x2000, which is byte 4194304, or zone 512.
  uint64_t zone(uint32_t z) const { return start + z * 8192ull; }
  uint64_t super() const { return start + 0x2000 * 512ull; }
  // The zone of the entry called name in the record at byte offset rec, and the entry's offset.
  std::pair<uint32_t, uint64_t> entry(uint64_t rec, const std::string& name) const {
    auto b = raw.read(rec, 512);
    for (uint32_t off = 0; off < 512;) {
      uint32_t len = getLe16(&b[off + 6]) & 0xFFF;
      if (len == 0) break;
      if (b[off + 5] == name.size() && std::string(reinterpret_cast<char*>(&b[off + 8]), name.size()) == name)
        return {getLe32(&b[off]), rec + off};
      off += len;
    }
    return {0, 0};
  }
  uint64_t rootRecord() const { return zone(531); }
  uint32_t inodeOf(const std::string& name) const { return entry(rootRecord(), name).first; }
  // The 4 bytes at offset 0x30 of DIR's inode are the zone of its first segment, which holds DIR's
  // record.
  uint64_t dirRecord() const { return zone(getLe32(raw.read(zone(inodeOf("DIR")) + 0x30, 4).data())); }
  // Rewrites an inode or list block with its checksum made right again.
  void patchBlock(uint64_t at, const std::function<void(uint8_t*)>& change) const {
    auto b = raw.read(at, 1024);
    change(b.data());
    pfs::sealBlock(b.data());
    raw.write(at, b);
  }
};

enum class Op { Mount, ListRoot, StatF, ReadF, WriteF, RemoveF, RenameF, ListDir, StatG, CreateInDir, MkdirInDir,
                RmdirDir, RemoveG, RenameG, RenameDir, CreateInRoot, MkdirInRoot };

// damage changes the freshly built image. failing runs first, in order, and working runs
// afterwards on the same mount.
struct Case {
  const char* what;
  std::function<void(const Part&)> damage;
  std::vector<Op> failing;  // each must give an error
  std::vector<Op> working = {};  // each must still succeed (after the failing ones)
};

// Returns 0 or a negative code. A listing reads until fioDread stops returning positive values and
// returns that last result. Reading and writing return 0 on success, not a byte count.
int run(Op op) {
  switch (op) {
    case Op::Mount: return fioMount("pfs0:", "hdd0:DMG", 0);
    case Op::ListRoot:
    case Op::ListDir: {
      int fd = fioDopen(op == Op::ListRoot ? "pfs0:/" : "pfs0:/DIR");
      if (fd < 0) return fd;
      IoDirent e;
      int r;
      while ((r = fioDread(fd, &e)) > 0) {}
      fioDclose(fd);
      return r;
    }
    case Op::StatF:
    case Op::StatG: {
      IoStat st;
      return fioGetstat(op == Op::StatF ? "pfs0:/F" : "pfs0:/DIR/G", &st);
    }
    case Op::ReadF:
    case Op::WriteF: {
      int fd = fioOpen("pfs0:/F", op == Op::ReadF ? FIO_O_RDONLY : FIO_O_WRONLY);
      if (fd < 0) return fd;
      char buf[100];
      int r = op == Op::ReadF ? fioRead(fd, buf, 100) : fioWrite(fd, "x", 1);
      fioClose(fd);
      return r < 0 ? r : 0;
    }
    case Op::RemoveF: return fioRemove("pfs0:/F");
    case Op::RenameF: return fioRename("pfs0:/F", "pfs0:/F2");
    case Op::CreateInDir:
    case Op::CreateInRoot: {
      int fd = fioOpen(op == Op::CreateInDir ? "pfs0:/DIR/NEW" : "pfs0:/NEW", FIO_O_WRONLY | FIO_O_CREAT);
      if (fd >= 0) fioClose(fd);
      return fd < 0 ? fd : 0;
    }
    case Op::MkdirInDir: return fioMkdir("pfs0:/DIR/M");
    case Op::MkdirInRoot: return fioMkdir("pfs0:/M");
    case Op::RmdirDir: return fioRmdir("pfs0:/DIR");
    case Op::RemoveG: return fioRemove("pfs0:/DIR/G");
    case Op::RenameG: return fioRename("pfs0:/DIR/G", "pfs0:/DIR/G2");
    case Op::RenameDir: return fioRename("pfs0:/DIR", "pfs0:/DIR2");
  }
  return 0;
}

const std::vector<Op> kFileOps = {Op::ListRoot, Op::StatF, Op::ReadF, Op::WriteF, Op::RemoveF, Op::RenameF};
const std::vector<Op> kDirOps = {Op::ListDir, Op::StatG, Op::CreateInDir, Op::MkdirInDir, Op::RmdirDir,
                                 Op::RemoveG, Op::RenameG};

// A folder's entry in the root that names an inode the file system cannot
// hold: every change that reads the root is refused, reading still works.
const std::vector<Op> kRootChanges = {Op::ListRoot, Op::WriteF, Op::RemoveF, Op::RenameF, Op::CreateInRoot,
                                      Op::MkdirInRoot, Op::RmdirDir, Op::RenameDir};
const std::vector<Op> kRootReads = {Op::StatF, Op::ReadF};

// Keeps the top 4 bits of the 16-bit field at offset 6 and replaces the low 12 bits, which hold
// the entry's length.
void setLength(const Part& p, uint64_t entryAt, uint16_t length) {
  auto e = p.raw.read(entryAt, 8);
  putLe16(&e[6], static_cast<uint16_t>((getLe16(&e[6]) & 0xF000) | length));
  p.raw.write(entryAt, e);
}

}  // namespace

// Each case builds a fresh 128 MB partition "DMG" holding F (20000 bytes), DIR and DIR/G. It
// unmounts, finds the partition's byte start, damages it, and records a digest. The digest must be
// unchanged after the failing and working operations and the unmount, so neither a refused change
// nor the unmount writes to the image.
TEST(PfsDamaged, EachDamageGivesAnErrorAndLeavesTheImageAsItWas) {
  std::string root = devicesOpenRoot("pfsdmg");
  for (const char* d : {"PS2DEV9", "PS2ATAD", "PS2HDD", "PS2FS"}) ASSERT_GE(devicesLoadDriver(d), 0);
  const std::string img = root + "/hdd0.img";

  const Case cases[] = {
      {"super block with a wrong magic", [](const Part& p) { p.raw.write(p.super(), {0x00, 0x53, 0x46, 0x51}); },
       {Op::Mount}},
      {"super block with a version from the future", [](const Part& p) { p.raw.write(p.super() + 4, {4, 0, 0, 0}); },
       {Op::Mount}},
      {"zone size that is no power of two", [](const Part& p) { p.raw.write(p.super() + 16, {0xB8, 0x0B, 0, 0}); },
       {Op::Mount}},
      {"root inode past the partition", [](const Part& p) { p.raw.write(p.super() + 32, {0, 0, 0x10, 0}); },
       {Op::Mount}},
      {"record of the root running past its end",
       [](const Part& p) { setLength(p, p.entry(p.rootRecord(), "DIR").second, 0x1F0); }, {Op::Mount}},
      {"file's segment past the partition",
       [](const Part& p) { p.patchBlock(p.zone(p.inodeOf("F")), [](uint8_t* b) { putLe32(b + 0x30, 20000); }); },
       kFileOps},
      {"file's segment count running past the partition",
       [](const Part& p) {
         // A segment starting at zone 16380 with a count of 7 would reach zone 16387, past the
         // partition's 16384 zones.
         p.patchBlock(p.zone(p.inodeOf("F")), [](uint8_t* b) {
           putLe32(b + 0x30, 16380);
           putLe16(b + 0x36, 7);
           putLe32(b + 0x3E0, 8);
         });
       },
       kFileOps},
      {"file's segments overlapping",
       [](const Part& p) {
         // The added second segment starts one zone after the first, inside the zones that F's
         // 20000 bytes already use.
         p.patchBlock(p.zone(p.inodeOf("F")), [](uint8_t* b) {
           uint32_t z = getLe32(b + 0x30);
           putLe32(b + 0x38, z + 1);
           putLe16(b + 0x3E, 1);
           putLe32(b + 0x3E0, getLe32(b + 0x3E0) + 1);
           putLe32(b + 0x3E4, 3);
         });
       },
       kFileOps},
      {"file's segment lists looping",
       [](const Part& p) {
         const uint32_t list = 9000;
         uint32_t self = p.inodeOf("F");
         // The inode's first segment at 0x10 points to the list block at zone 9000.
         p.patchBlock(p.zone(self), [&](uint8_t* b) {
           for (uint32_t i = 1; i < 114; i++) pfs::putSeg(b + 0x28 + 8 * i, {8000 + i, 0, 1});
           pfs::putSeg(b + 0x10, {list, 0, 1});
           putLe32(b + 0x3D8, 1000);
           putLe32(b + 0x3E0, 238);
           putLe32(b + 0x3E4, 238);
           putLe32(b + 0x3E8, 3);
         });
         // The list block's own next pointer names itself, so a walk that follows the chain would
         // never end unless a loop is caught. The test expects an error instead.
         p.patchBlock(p.zone(list), [&](uint8_t* b) {
           std::memset(b, 0, 1024);
           putLe32(b + 4, pfs::kListMagic);
           pfs::putSeg(b + 0x08, {self, 0, 1});
           pfs::putSeg(b + 0x10, {list, 0, 1});  // next: itself
           pfs::putSeg(b + 0x18, {self, 0, 1});
           pfs::putSeg(b + 0x28, {list, 0, 1});
           for (uint32_t i = 1; i < 123; i++) pfs::putSeg(b + 0x28 + 8 * i, {10000 + i, 0, 1});
         });
       },
       kFileOps},
      {"file's inode with one byte changed",
       [](const Part& p) { p.raw.write(p.zone(p.inodeOf("F")) + 0x3D9, {0x7F}); }, kFileOps},
      {"entry pointing past the partition",
       [](const Part& p) { p.raw.write(p.entry(p.rootRecord(), "F").second, {0xFF, 0xFF, 0xFF, 0x00}); },
       {Op::ListRoot, Op::StatF, Op::ReadF, Op::WriteF, Op::RemoveF, Op::RenameF}},
      {"folder's entry pointing just past the partition",
       [](const Part& p) { p.raw.write(p.entry(p.rootRecord(), "DIR").second, {0x64, 0x40, 0, 0}); },  // 16484
       kRootChanges, kRootReads},
      {"folder's entry naming a sub-partition the file system does not cover",
       [](const Part& p) { p.raw.write(p.entry(p.rootRecord(), "DIR").second + 4, {1}); }, kRootChanges,
       kRootReads},
      {"folder's entry running past its record",
       [](const Part& p) { setLength(p, p.entry(p.dirRecord(), "G").second, 0x200); }, kDirOps},
      {"folder's entry length not a multiple of four",
       [](const Part& p) { setLength(p, p.entry(p.dirRecord(), "G").second, 0x1E6); }, kDirOps},
      {"name without an end (longer than its entry)",
       [](const Part& p) { p.raw.write(p.entry(p.dirRecord(), "G").second + 5, {200}); }, kDirOps},
      {"name with a NUL byte in it",
       [](const Part& p) { p.raw.write(p.entry(p.dirRecord(), "..").second + 9, {0x00}); }, kDirOps},
      {"folder claiming 100 MB of records",
       [](const Part& p) {
         p.patchBlock(p.zone(p.inodeOf("DIR")), [](uint8_t* b) {
           pfs::putSeg(b + 0x30, {2000, 0, 12800});
           putLe32(b + 0x3D8, 12800 * 8192);
           putLe32(b + 0x3E0, 12801);
         });
       },
       kDirOps},
      {"folder's inode with one byte changed",
       [](const Part& p) { p.raw.write(p.zone(p.inodeOf("DIR")) + 0x3D8, {0x00, 0x04}); },
       {Op::ListDir, Op::StatG, Op::CreateInDir, Op::MkdirInDir, Op::RmdirDir, Op::RemoveG, Op::RenameG,
        Op::RenameDir}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The partition is 128 MB, and the call returns that size on success.
    ASSERT_EQ(hddMakeFilesystem(128, "DMG", 515), 128);
    ASSERT_EQ(fioMount("pfs0:", "hdd0:DMG", 0), 0);
    int fd = fioOpen("pfs0:/F", FIO_O_WRONLY | FIO_O_CREAT);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fioWrite(fd, std::string(20000, 'f').data(), 20000), 20000);
    fioClose(fd);
    ASSERT_EQ(fioMkdir("pfs0:/DIR"), 0);
    fd = fioOpen("pfs0:/DIR/G", FIO_O_WRONLY | FIO_O_CREAT);
    ASSERT_GE(fd, 0);
    fioClose(fd);
    ASSERT_EQ(fioUmount("pfs0:"), 0);
    HddFileSystem list[16];
    int n = hddGetFilesystemList(list, 16);
    Part part{{img}, 0};
    for (int i = 0; i < n; i++)
      if (std::string(list[i].id) == "DMG") part.start = list[i].start * 512ull;
    ASSERT_NE(part.start, 0u);

    c.damage(part);
    const std::string damaged = imageDigest(img);
    // The partition list shows a file system that cannot be mounted as inaccessible.
    n = hddGetFilesystemList(list, 16);
    // Only a case whose first expected failure is the mount should show the partition as
    // inaccessible.
    for (int i = 0; i < n; i++)
      if (std::string(list[i].id) == "DMG") EXPECT_EQ(list[i].accessible, c.failing[0] == Op::Mount ? 0 : 1);
    bool mounted = false;
    // The mount is done once, just before the first operation that needs it. Cases that expect
    // only the mount to fail never mount.
    for (Op op : c.failing) {
      if (op != Op::Mount && !mounted) {
        ASSERT_EQ(run(Op::Mount), 0);
        mounted = true;
      }
      int r = run(op);
      EXPECT_LT(r, 0) << static_cast<int>(op);
      // Listings may end with any negative code. All other failures, including the mount, must be
      // FIO_EIO exactly.
      if (op == Op::Mount) EXPECT_EQ(r, FIO_EIO);
      else if (op != Op::ListRoot && op != Op::ListDir) EXPECT_EQ(r, FIO_EIO) << static_cast<int>(op);
    }
    for (Op op : c.working) EXPECT_EQ(run(op), 0) << static_cast<int>(op);
    if (mounted) EXPECT_EQ(fioUmount("pfs0:"), 0);
    EXPECT_EQ(imageDigest(img), damaged);
    // pfsCheck must report at least one problem for every damage.
    EXPECT_FALSE(pfsCheck(img, "DMG").empty());
    // Removing the partition lets the next case start from a freshly made file system.
    ASSERT_EQ(hddRemoveFilesystem("hdd0:DMG"), 0);
  }
}
