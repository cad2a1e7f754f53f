// Files and folders in a PFS partition through the file I/O service: round
// trips, names, renames, status, free zones, a full partition, sparse
// growth across sub-partitions, indirect segment lists, the journal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "platform/hdd.h"
#include "platform/host/hdd/pfs/layout.h"
#include "support/devices_support.h"
#include "support/pfs_support.h"

namespace {

// Each test gets a fresh device root with the four drivers loaded. make() formats a partition and
// mounts it on pfs0:. freeZones() and problems() then report on that mount and its partition.
class PfsOps : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = devicesOpenRoot("pfsops");
    ASSERT_FALSE(root_.empty());
    for (const char* d : {"PS2DEV9", "PS2ATAD", "PS2HDD", "PS2FS"}) ASSERT_GE(devicesLoadDriver(d), 0);
    img_ = root_ + "/hdd0.img";
  }
  // Unmounts both points and ignores the results, so a test that stopped early leaves nothing
  // mounted for the next one.
  void TearDown() override {
    for (const char* p : {"pfs0:", "pfs1:"}) fioUmount(p);
  }
  // Must run before freeZones() and problems(), which rely on the pfs0: mount and on id_.
  void make(const char* id, int mb) {
    ASSERT_EQ(hddMakeFilesystem(mb, id, 515), mb);
    ASSERT_EQ(fioMount("pfs0:", (std::string("hdd0:") + id).c_str(), 0), 0);
    id_ = id;
  }
  int freeZones() { return fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0); }
  // Checks the image file directly through pfsCheck, not through the mount.
  std::vector<std::string> problems() { return pfsCheck(img_, id_); }

  std::string root_, img_, id_;
};

// The i / 4096 term shifts the bytes of each 4096-byte block, and seed makes files of different
// sizes differ.
std::string pattern(size_t n, int seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; i++) s[i] = static_cast<char>((i * 7 + seed + i / 4096) % 251);
  return s;
}

// Opens with truncation and writes in chunk-sized pieces, stopping at the first short write. It
// returns true only when every byte was written and the close succeeds.
bool put(const std::string& path, const std::string& data, int chunk = 65536) {
  int fd = fioOpen(path.c_str(), FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    int n = static_cast<int>(std::min<size_t>(chunk, data.size() - done));
    if (fioWrite(fd, data.data() + done, n) != n) break;
    done += static_cast<size_t>(n);
  }
  return fioClose(fd) == 0 && done == data.size();
}

std::string get(const std::string& path) {
  int fd = fioOpen(path.c_str(), FIO_O_RDONLY);
  if (fd < 0) return "<" + std::to_string(fd) + ">";
  std::string out;
  // A 40000-byte buffer does not divide 8192, so reads end partway through zones.
  char buf[40000];
  int n;
  while ((n = fioRead(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  fioClose(fd);
  return out;
}

// Names come back in directory order, including "." and "..". A failed open yields a single
// "<code>" entry.
std::vector<std::string> list(const std::string& path) {
  std::vector<std::string> out;
  int fd = fioDopen(path.c_str());
  if (fd < 0) return {"<" + std::to_string(fd) + ">"};
  IoDirent e;
  while (fioDread(fd, &e) > 0) out.push_back(e.name);
  fioDclose(fd);
  return out;
}

}  // namespace

TEST_F(PfsOps, FilesRoundTripAndGiveBackExactlyTheirZones) {
  make("DATA", 256);
  const int free0 = freeZones();
  // 256 MB gives 32768 zones, and 532 are in use after formatting.
  EXPECT_EQ(free0, 32236);
  ASSERT_EQ(fioMkdir("pfs0:/A"), 0);
  ASSERT_EQ(fioMkdir("pfs0:/A/B"), 0);
  // Starts at 4 because each of the two folders cost two zones.
  int used = 4;
  const size_t sizes[] = {0, 1, 8192, 8193, 100000};
  for (size_t s : sizes) {
    std::string path = "pfs0:/A/F" + std::to_string(s);
    ASSERT_TRUE(put(path, pattern(s, static_cast<int>(s)))) << s;
    // Each file costs its inode plus ceil(s / 8192) data zones. The sizes give 1, 2, 2, 3 and 14,
    // for a total of 26 with the folders.
    used += 1 + static_cast<int>((s + 8191) / 8192);
    EXPECT_EQ(freeZones(), free0 - used) << s;
    EXPECT_EQ(get(path), pattern(s, static_cast<int>(s))) << s;
    IoStat st;
    ASSERT_EQ(fioGetstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.size, s);
    EXPECT_EQ(st.mode, 0x21B6u);
    EXPECT_EQ(st.attr & 0x80, 0x80u);  // closed cleanly
  }
  EXPECT_EQ(problems(), std::vector<std::string>{});
  // The order is creation order, not sorted, since F100000 follows F8193.
  EXPECT_EQ(list("pfs0:/A"),
            (std::vector<std::string>{".", "..", "B", "F0", "F1", "F8192", "F8193", "F100000"}));

  // Renames in a folder, across folders, and of a folder (its ".." follows).
  EXPECT_EQ(fioRename("pfs0:/A/F0", "pfs0:/A/EMPTY"), 0);
  EXPECT_EQ(fioRename("pfs0:/A/F1", "pfs0:/A/B/ONE"), 0);
  EXPECT_EQ(fioRename("pfs0:/A/B", "pfs0:/C"), 0);
  // A rename onto an existing file is refused instead of replacing it.
  EXPECT_EQ(fioRename("pfs0:/A/F8192", "pfs0:/A/F8193"), FIO_EEXIST);
  // Moving a folder into its own subtree is refused.
  EXPECT_EQ(fioRename("pfs0:/C", "pfs0:/C/D"), FIO_EINVAL);
  EXPECT_EQ(fioRename("pfs0:/NONE", "pfs0:/X"), FIO_ENOENT);
  EXPECT_EQ(get("pfs0:/C/ONE"), pattern(1, 1));
  EXPECT_EQ(get("pfs0:/A/EMPTY"), "");
  EXPECT_EQ(list("pfs0:/C"), (std::vector<std::string>{".", "..", "ONE"}));
  // Renames move entries only, so no zones are taken or given back.
  EXPECT_EQ(freeZones(), free0 - used);
  EXPECT_EQ(problems(), std::vector<std::string>{});

  // Refusals.
  EXPECT_EQ(fioMkdir("pfs0:/A"), FIO_EEXIST);
  EXPECT_EQ(fioRmdir("pfs0:/C"), FIO_ENOTEMPTY);
  EXPECT_EQ(fioRmdir("pfs0:/A/EMPTY"), FIO_ENOTDIR);
  EXPECT_EQ(fioRemove("pfs0:/C"), FIO_EISDIR);
  EXPECT_EQ(fioOpen("pfs0:/NONE", FIO_O_RDONLY), FIO_ENOENT);
  EXPECT_EQ(fioOpen("pfs0:/A/EMPTY/X", FIO_O_RDONLY), FIO_ENOTDIR);
  EXPECT_EQ(fioOpen("pfs0:/A", FIO_O_RDONLY), FIO_EISDIR);
  EXPECT_EQ(fioOpen("pfs0:/A/EMPTY", FIO_O_WRONLY | FIO_O_CREAT | FIO_O_EXCL), FIO_EEXIST);
  // 255 characters is accepted and 256 is refused, so the limit lies exactly between them.
  EXPECT_EQ(fioMkdir(("pfs0:/" + std::string(256, 'n')).c_str()), FIO_ENAMETOOLONG);
  EXPECT_EQ(fioMkdir(("pfs0:/" + std::string(255, 'n')).c_str()), 0);  // the longest name
  EXPECT_EQ(fioRmdir(("pfs0:/" + std::string(255, 'n')).c_str()), 0);

  // Status: times in the format's encoding, attributes, mode.
  IoStat st{};
  // mtime byte 0 stays zero. All eight bytes must read back exactly as given.
  st.mtime[1] = 5, st.mtime[2] = 51, st.mtime[3] = 12, st.mtime[4] = 13, st.mtime[5] = 12;
  st.mtime[6] = 0xEA, st.mtime[7] = 0x07;
  st.attr = 0x0801;
  st.mode = 0x1FF;
  EXPECT_EQ(fioChstat("pfs0:/A/EMPTY", &st, FIO_CST_MT | FIO_CST_ATTR | FIO_CST_MODE), 0);
  // The size cannot be changed through chstat.
  EXPECT_EQ(fioChstat("pfs0:/A/EMPTY", &st, FIO_CST_SIZE), FIO_EACCES);
  IoStat back;
  ASSERT_EQ(fioGetstat("pfs0:/A/EMPTY", &back), 0);
  EXPECT_EQ(std::vector<uint8_t>(back.mtime, back.mtime + 8), std::vector<uint8_t>(st.mtime, st.mtime + 8));
  EXPECT_EQ(back.attr, 0x0881u);  // the closed bit stays
  // Only the low bits are replaced by 0x1FF, and the 0x2000 part of 0x21B6 stays.
  EXPECT_EQ(back.mode, 0x21FFu);

  // Everything removed: the zones come back exactly.
  for (const char* f : {"pfs0:/A/EMPTY", "pfs0:/C/ONE", "pfs0:/A/F8192", "pfs0:/A/F8193", "pfs0:/A/F100000"})
    EXPECT_EQ(fioRemove(f), 0) << f;
  // C can only be removed now because ONE inside it is already gone, and A's files likewise.
  EXPECT_EQ(fioRmdir("pfs0:/C"), 0);
  EXPECT_EQ(fioRmdir("pfs0:/A"), 0);
  // All 26 zones taken in this test come back.
  EXPECT_EQ(freeZones(), free0);
  EXPECT_EQ(list("pfs0:/"), (std::vector<std::string>{".", ".."}));
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(PfsOps, WritesAtAnyPlaceAppendAndTruncate) {
  make("DATA", 128);
  int fd = fioOpen("pfs0:/F", FIO_O_RDWR | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fioWrite(fd, "hello", 5), 5);
  // Seeking past the end and writing leaves a gap that reads back as zeros.
  EXPECT_EQ(fioLseek(fd, 20000, FIO_SEEK_SET), 20000);
  EXPECT_EQ(fioWrite(fd, "end", 3), 3);
  EXPECT_EQ(fioLseek(fd, 1, FIO_SEEK_SET), 1);
  EXPECT_EQ(fioWrite(fd, "ELL", 3), 3);
  // The size is 20003, the end of "end". The earlier overwrite at 1 did not change it.
  EXPECT_EQ(fioLseek(fd, 0, FIO_SEEK_END), 20003);
  // A negative target is refused with FIO_EINVAL.
  EXPECT_EQ(fioLseek(fd, -1, FIO_SEEK_SET), FIO_EINVAL);
  fioClose(fd);
  std::string expect = "hELLo" + std::string(20000 - 5, '\0') + "end";
  EXPECT_EQ(get("pfs0:/F"), expect);
  // O_APPEND places the write at the current end, 20003, whatever the offset.
  fd = fioOpen("pfs0:/F", FIO_O_WRONLY | FIO_O_APPEND);
  EXPECT_EQ(fioWrite(fd, "!", 1), 1);
  fioClose(fd);
  EXPECT_EQ(get("pfs0:/F"), expect + "!");
  // The file now has 20004 bytes, which is ceil(20004 / 8192) = 3 data zones.
  int before = freeZones();
  ASSERT_TRUE(put("pfs0:/F", "short"));
  EXPECT_EQ(get("pfs0:/F"), "short");
  EXPECT_EQ(freeZones(), before + 2);  // three zones of data became one
  // A read-only descriptor cannot write, a write-only one cannot read.
  fd = fioOpen("pfs0:/F", FIO_O_RDONLY);
  EXPECT_EQ(fioWrite(fd, "x", 1), FIO_EBADF);
  fioClose(fd);
  fd = fioOpen("pfs0:/F", FIO_O_WRONLY);
  char c;
  EXPECT_EQ(fioRead(fd, &c, 1), FIO_EBADF);
  // Removing an open file is refused.
  EXPECT_EQ(fioRemove("pfs0:/F"), FIO_EBUSY);
  fioClose(fd);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(PfsOps, AFileThatFillsThePartitionStopsWithNoSpaceAndLeavesItConsistent) {
  make("FULL", 128);
  const int free0 = freeZones();
  int fd = fioOpen("pfs0:/FILL", FIO_O_WRONLY | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  std::string chunk = pattern(1 << 20, 3);
  int64_t written = 0;
  int r;
  while ((r = fioWrite(fd, chunk.data(), static_cast<int>(chunk.size()))) > 0) written += r;
  // A chunk that only partly fits returns its shorter count. FIO_ENOSPC comes from the next call.
  EXPECT_EQ(r, FIO_ENOSPC);
  fioClose(fd);
  // Every zone but the file's inode holds its data.
  EXPECT_EQ(written, int64_t(free0 - 1) * 8192);
  EXPECT_EQ(freeZones(), 0);
  // With no zone left for an inode, neither a new file nor a folder can be made.
  EXPECT_EQ(fioOpen("pfs0:/MORE", FIO_O_WRONLY | FIO_O_CREAT), FIO_ENOSPC);
  EXPECT_EQ(fioMkdir("pfs0:/D"), FIO_ENOSPC);
  EXPECT_EQ(problems(), std::vector<std::string>{});
  fd = fioOpen("pfs0:/FILL", FIO_O_RDONLY);
  std::string back(chunk.size(), '\0');
  // Every chunk written is the same pattern, so the chunk at 5 MiB must equal chunk.
  EXPECT_EQ(fioLseek(fd, 5 << 20, FIO_SEEK_SET), 5 << 20);
  EXPECT_EQ(fioRead(fd, back.data(), static_cast<int>(back.size())), static_cast<int>(back.size()));
  EXPECT_TRUE(back == chunk);
  fioClose(fd);
  EXPECT_EQ(fioRemove("pfs0:/FILL"), 0);
  EXPECT_EQ(freeZones(), free0);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(PfsOps, ASparse300MBFileGrowsAcrossTheSubPartitionAndStaysSparse) {
  make("BIG", 384);  // a 256 MB main and a 128 MB sub
  const int free0 = freeZones();
  const int64_t size = 300000000;
  // Host allocation of the image file is measured before and after, to tell reserved zones from
  // written bytes.
  const long long allocated0 = devicesAllocatedBytes(img_);
  int fd = fioOpen("pfs0:/big300m.bin", FIO_O_RDWR | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fioWrite(fd, "HEAD", 4), 4);
  EXPECT_EQ(fioLseek64(fd, 150000000, FIO_SEEK_SET), 150000000);
  EXPECT_EQ(fioWrite(fd, "MIDDLE", 6), 6);
  EXPECT_EQ(fioLseek64(fd, size - 4, FIO_SEEK_SET), size - 4);
  EXPECT_EQ(fioWrite(fd, "TAIL", 4), 4);
  EXPECT_EQ(fioLseek64(fd, 0, FIO_SEEK_END), size);
  // What was skipped reads as zeros.
  char buf[16];
  // This read covers four zero bytes, "MIDDLE" at 150000000, and six zero bytes after it.
  EXPECT_EQ(fioLseek64(fd, 149999996, FIO_SEEK_SET), 149999996);
  EXPECT_EQ(fioRead(fd, buf, 16), 16);
  EXPECT_EQ(std::string(buf, 16), std::string(4, '\0') + "MIDDLE" + std::string(6, '\0'));
  EXPECT_EQ(fioLseek64(fd, size - 8, FIO_SEEK_SET), size - 8);
  // Only 8 of the 16 requested bytes lie before the end of the file.
  EXPECT_EQ(fioRead(fd, buf, 16), 8);
  EXPECT_EQ(std::string(buf, 8), std::string(4, '\0') + "TAIL");
  fioClose(fd);
  IoStat st;
  ASSERT_EQ(fioGetstat("pfs0:/big300m.bin", &st), 0);
  EXPECT_EQ((uint64_t(st.hisize) << 32) | st.size, uint64_t(size));
  // ceil(300000000 / 8192) = 36622 zones, more than the 32235 left in the 256 MB main after the
  // file's inode.
  const int zones = static_cast<int>((size + 8191) / 8192);
  // Every zone up to the size is taken in the bitmap, skipped ones included, plus one for the
  // inode.
  EXPECT_EQ(freeZones(), free0 - zones - 1);
  EXPECT_GT(zones, 32236 - 1);  // more than the main holds: the sub has some
  EXPECT_GE(st.private_[3], 3u);  // the inode and segments in both pieces
  // Reserved zones that were never written do not grow the host file by 4 MiB, only the touched
  // zones and metadata do.
  EXPECT_LT(devicesAllocatedBytes(img_) - allocated0, 4ll << 20);  // still sparse
  EXPECT_EQ(problems(), std::vector<std::string>{});
  EXPECT_EQ(fioRemove("pfs0:/big300m.bin"), 0);
  EXPECT_EQ(freeZones(), free0);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(PfsOps, AFragmentedFileUsesIndirectSegmentLists) {
  make("FRAG", 128);
  // 500 one-zone files, the rest filled, then every other small file removed:
  // what is free lies in 250 holes of two zones.
  for (int i = 0; i < 500; i++) ASSERT_TRUE(put("pfs0:/S" + std::to_string(i), "x")) << i;
  int fd = fioOpen("pfs0:/FILLER", FIO_O_WRONLY | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  // freeZones() is read after the open, so FILLER's inode is already counted. A size of exactly
  // the remaining zones × 8192 then takes every zone.
  const int last = freeZones() * 8192 - 1;
  ASSERT_EQ(fioLseek(fd, last, FIO_SEEK_SET), last);
  ASSERT_EQ(fioWrite(fd, "z", 1), 1);
  fioClose(fd);
  ASSERT_EQ(freeZones(), 0);
  // Each removed small file frees its inode and its data zone, so 250 removals free 500 zones.
  for (int i = 0; i < 500; i += 2) ASSERT_EQ(fioRemove(("pfs0:/S" + std::to_string(i)).c_str()), 0);
  const int free1 = freeZones();
  ASSERT_EQ(free1, 500);
  // The new file's inode takes one hole's first zone; its data the rest.
  std::string data = pattern(size_t(free1 - 4) * 8192 - 100, 9);
  // Writing in 100000-byte pieces makes each write span several two-zone holes.
  ASSERT_TRUE(put("pfs0:/frag.bin", data, 100000));
  IoStat st;
  ASSERT_EQ(fioGetstat("pfs0:/frag.bin", &st), 0);
  EXPECT_GT(st.private_[3], 237u);  // entries: two indirect lists at least
  // private_[2] must equal every zone the file took, lists included.
  EXPECT_EQ(st.private_[2], uint32_t(free1 - freeZones()));
  EXPECT_TRUE(get("pfs0:/frag.bin") == data);
  EXPECT_EQ(problems(), std::vector<std::string>{});
  // Truncating frees the lists too.
  ASSERT_TRUE(put("pfs0:/frag.bin", "small"));
  // Truncating to five bytes leaves the inode and one data zone, and the list zones come back with
  // the rest.
  EXPECT_EQ(freeZones(), free1 - 2);
  EXPECT_EQ(problems(), std::vector<std::string>{});
  EXPECT_EQ(fioRemove("pfs0:/frag.bin"), 0);
  EXPECT_EQ(freeZones(), free1);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(PfsOps, AJournalLeftBehindIsReplayedWhenSoundAndDroppedOtherwise) {
  make("LOG", 128);
  // Unmounted, so the journal and inode can be written into the image with nothing holding them.
  ASSERT_EQ(fioUmount("pfs0:"), 0);
  HddFileSystem parts[16];
  // Starts are in 512-byte sectors, so they are multiplied by 512 to get a byte offset.
  int n = hddGetFilesystemList(parts, 16);
  uint64_t start = 0;
  for (int i = 0; i < n; i++)
    if (std::string(parts[i].id) == "LOG") start = parts[i].start * 512ull;
  ASSERT_NE(start, 0u);
  // Zones are 8192 bytes: the journal is zone 514 and the root inode is zone 530.
  const uint64_t log = start + 514 * 8192ull, rootInode = start + 530 * 8192ull;
  auto readAt = [&](uint64_t at, size_t len) {
    std::vector<uint8_t> b(len);
    std::ifstream f(img_, std::ios::binary);
    f.seekg(static_cast<std::streamoff>(at));
    f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(len));
    return b;
  };
  auto writeAt = [&](uint64_t at, const std::vector<uint8_t>& b) {
    std::fstream f(img_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  };
  // A writer stopped after saving a copy of the root inode (with a new
  // attribute) in the log and writing the header, before the inode itself.
  std::vector<uint8_t> inode = readAt(rootInode, 1024);
  putLe16(&inode[pfs::kInAttr], 0x08A0);
  // The copy is resealed after its attribute changes, so the copy itself passes its checksum.
  pfs::sealBlock(inode.data());
  // The unsound case runs first. If the sound one ran first, the root would already hold 0x8A0 and
  // a dropped journal could not be told apart.
  struct Case {
    bool sound;
    uint16_t expectAttr;
  } cases[] = {{false, 0xA0}, {true, 0x8A0}};
  for (const Case& c : cases) {
    std::vector<uint8_t> header(1024, 0);
    putLe32(&header[0], pfs::kLogMagic);
    putLe16(&header[4], 1);
    putLe32(&header[8], 530 * 16);
    putLe16(&header[12], 0);
    putLe16(&header[14], 2);
    uint32_t sum = 0;
    // The header sum adds the 32-bit words from byte 8 to 1023 and keeps the low 16 bits. Adding 1
    // makes the unsound header's stored sum disagree.
    for (size_t off = 8; off < 1024; off += 4) sum += getLe32(&header[off]);
    putLe16(&header[6], static_cast<uint16_t>(sum + (c.sound ? 0 : 1)));
    // The inode copy goes in after the header's first 1024 bytes, and it is written before the
    // header.
    writeAt(log + 1024, inode);
    writeAt(log, header);
    ASSERT_EQ(fioMount("pfs0:", "hdd0:LOG", 0), 0);
    IoStat st;
    ASSERT_EQ(fioGetstat("pfs0:/", &st), 0);
    // Only a replayed journal puts 0x8A0 into the root, and a dropped one leaves 0xA0.
    EXPECT_EQ(st.attr, c.expectAttr) << c.sound;
    ASSERT_EQ(fioUmount("pfs0:"), 0);
    auto after = readAt(log, 8);
    // In both cases the header's first eight bytes show the journal left empty after mount and
    // unmount.
    EXPECT_EQ(after, (std::vector<uint8_t>{0x4C, 0x53, 0x46, 0x50, 0, 0, 0, 0})) << c.sound;
    EXPECT_EQ(problems(), std::vector<std::string>{}) << c.sound;
  }
}

TEST_F(PfsOps, AWriterKilledAtAnyMomentLeavesAConsistentFileSystem) {
  make("KILL", 128);
  // Unmounted so the child can open the image directly while the parent holds no mount.
  ASSERT_EQ(fioUmount("pfs0:"), 0);
  for (int round = 0; round < 6; round++) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Creates, writes, renames and removes until killed.
      auto fs = pfsOpen(img_, "KILL", true);
      if (!fs) _exit(2);
      std::string data = pattern(30000, round);
      for (int i = 0;; i++) {
        std::string a = "/D" + std::to_string(i % 7), f = a + "/F" + std::to_string(i);
        // Results are ignored. mkdir of an existing folder, and rmdir of a non-empty one, simply
        // fail and the loop goes on.
        fs->mkdir(a, 0777);
        std::unique_ptr<DeviceFile> file;
        if (fs->open(f, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC, 0666, &file) == 0) {
          file->write(data.data(), static_cast<int>(data.size()));
          file->close();
        }
        fs->rename(f, a + "/R" + std::to_string(i));
        // Removes the name renamed three passes earlier, so files keep being freed as well as
        // made.
        if (i % 3 == 0) fs->remove(a + "/R" + std::to_string(i - 3));
        if (i % 11 == 0) fs->rmdir("/D" + std::to_string((i + 1) % 7));
      }
    }
    // The wait grows by 37 ms each round, so the kill lands at a different point in the loop each
    // time.
    usleep(static_cast<useconds_t>(20000 + round * 37000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Requires death by signal, so a child that exited on its own, such as with code 2 after a
    // failed open, fails the round.
    ASSERT_TRUE(WIFSIGNALED(status)) << round;
    // The next mount replays what the killed writer left in the journal.
    ASSERT_EQ(fioMount("pfs0:", "hdd0:KILL", 0), 0) << round;
    ASSERT_EQ(fioUmount("pfs0:"), 0);
    EXPECT_EQ(problems(), std::vector<std::string>{}) << round;
  }
  ASSERT_EQ(fioMount("pfs0:", "hdd0:KILL", 0), 0);
  // The partition stays mounted here, and TearDown unmounts it.
  EXPECT_LT(freeZones(), 15852);  // the writers got somewhere
}
