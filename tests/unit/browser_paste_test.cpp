// The paste engine over the devices of a console root: plain paste between
// USB folders and cards, cut, refusals, card backup and restore with the
// attribute file, PSU export and import (the worked example, the real archive,
// round trips and damaged archives), the buffer sizes and the progress text.
// Every card written is checked for consistency afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/browser_shared.h"
#include "browser/browser_state.h"
#include "browser/clipboard.h"
#include "browser/entry_ops.h"
#include "browser/paste.h"
#include "browser/paste_state.h"
#include "browser/psu_format.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "platform/fileio.h"
#include "support/fs_console.h"
#include "support/fs_memory_device.h"
#include "support/mc_check.h"
#include "support/mc_images.h"

namespace {

// Drives pasteClipboard end to end on a temporary console root. Each test fills the clipboard with
// clip, calls paste with a mode number and a destination folder, and reads the results back. Host
// files are read with readHost and hostExists, device files with cardFile, and listings with
// listed and names. SetUp opens the console, loads the USB mass driver and clears the clipboard,
// and TearDown detaches the mounts and removes the whole temporary tree. Card images that were
// written are checked with mctest::cardConsistent before a test ends.
std::string readHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Deterministic data: each byte comes from its index, the seed and the index's thousand-block,
// taken modulo 251. The same n and seed always give an equal string, and different seeds give
// different contents.
std::string bytes(size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 31 + seed * 7 + i / 1000) % 251);
  return s;
}

// Uses lstat, so links are not followed and a dangling link still counts as present.
bool hostExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Lists the folder into a buffer of kMaxListing entries and returns the entry with that name. A
// missing name records a test failure and returns a zeroed entry, so the test carries on.
DirEntry listed(const char* dir, const char* name) {
  std::vector<DirEntry> entries(kMaxListing);
  const int n = listDevice(dir, entries.data());
  for (int i = 0; i < n; ++i)
    if (std::strcmp(entries[size_t(i)].name, name) == 0) return entries[size_t(i)];
  ADD_FAILURE() << name << " not listed in " << dir;
  return DirEntry{};
}

// The entry names in the order listDevice gives them, used to check that a folder holds exactly
// the expected entries.
std::vector<std::string> names(const char* dir) {
  std::vector<DirEntry> entries(kMaxListing);
  const int n = listDevice(dir, entries.data());
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(entries[size_t(i)].name);
  return out;
}

// A file of a card read through the file service.
std::string cardFile(const std::string& path) {
  const int fd = fioOpen(path.c_str(), FIO_O_RDONLY);
  if (fd < 0) return "<missing>";
  std::string out;
  char buf[4096];
  int n;
  while ((n = fioRead(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  fioClose(fd);
  return out;
}

// The file is created or truncated. A failing ASSERT here ends only this helper, not the calling
// test.
void putCardFile(const std::string& path, const std::string& data) {
  const int fd = fioOpen(path.c_str(), FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(int(data.size()), fioWrite(fd, data.data(), int(data.size())));
  fioClose(fd);
}

class Paste : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = openTempConsole();
    ASSERT_FALSE(root_.empty());
    loadUsbMass();
    // Clearing the clipboard keeps the entries of one test out of the next.
    clearClipboard();
  }
  void TearDown() override {
    detachAllMounts();
    std::error_code ec;
    // The parent of the console root is removed, so everything made around the root goes too.
    // Errors are kept in ec and ignored.
    std::filesystem::remove_all(std::filesystem::path(root_).parent_path(), ec);
  }
  // Writes the clipboard directly: the source folder, the entries in order and the cut flag. The
  // count is reset first, so each call replaces the earlier contents.
  void clip(const char* source, std::vector<DirEntry> entries, bool cut = false) {
    ClipboardRecord& c = clipboard();
    std::snprintf(c.source, sizeof c.source, "%s", source);
    c.count = 0;
    for (const DirEntry& e : entries) c.entries[c.count++] = e;
    c.cut = cut ? 1 : 0;
  }
  // In these tests the modes are 0 plain paste, 1 card backup with the attribute file, 2 its
  // restore, 3 PSU export and 4 PSU import. The result is 0 on success and negative on failure,
  // and status_ receives the status text.
  int paste(int mode, const char* destination) { return pasteClipboard(status_, destination, mode); }
  // Host path of the image file behind card port 0 or 1, used for the consistency checks.
  std::string card(int port) const { return root_ + "/mc" + std::to_string(port) + ".ps2"; }
  std::string mass(const std::string& p) const { return root_ + "/mass/" + p; }

  std::string root_;
  char status_[kStatusTextSize] = {};
};

// A save folder on card 0 with two files of 964 and 33 688 bytes.
void makeTwoFileSave() {
  ASSERT_GE(fioMkdir("mc0:/MYSAVE"), 0);
  putCardFile("mc0:/MYSAVE/icon.sys", bytes(964, 1));
  putCardFile("mc0:/MYSAVE/data.bin", bytes(33688, 2));
}

// Little-endian 32-bit read from a byte string; each char is cast to uint8_t first so high bytes
// do not sign-extend.
uint32_t le32(const std::string& s, size_t at) {
  return uint8_t(s[at]) | uint8_t(s[at + 1]) << 8 | uint8_t(s[at + 2]) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}

}  // namespace

TEST_F(Paste, FilesAndFoldersBetweenUsbFoldersAndCards) {
  // At 3000000 bytes this file is larger than any buffer size in the buffer-size table below.
  writeHostFile(mass("SRC/TREE/A.BIN"), bytes(3000000, 1));
  writeHostFile(mass("SRC/TREE/SUB/B.TXT"), "hello");
  // An empty file must still be created at the destination.
  writeHostFile(mass("SRC/TREE/SUB/EMPTY.BIN"), "");
  writeHostFile(mass("SRC/ONE.TXT"), "one");
  ASSERT_GE(fioMkdir("mass:/DST"), 0);
  clip("mass:/SRC/", {listed("mass:/SRC/", "TREE"), listed("mass:/SRC/", "ONE.TXT")});
  ASSERT_EQ(0, paste(0, "mass:/DST/")) << status_;
  EXPECT_EQ(readHost(mass("DST/TREE/A.BIN")), bytes(3000000, 1));
  EXPECT_EQ(readHost(mass("DST/TREE/SUB/B.TXT")), "hello");
  EXPECT_TRUE(hostExists(mass("DST/TREE/SUB/EMPTY.BIN")));
  EXPECT_EQ(readHost(mass("DST/ONE.TXT")), "one");
  // A plain copy leaves the clipboard as it was, and the card paste that follows relies on that.
  EXPECT_EQ(clipboard().count, 2) << "a copy stays on the clipboard";

  // The same tree onto a card: the files take the card's own attributes.
  writeHostFile(mass("SRC/TREE/A.BIN"), bytes(300000, 3));
  ASSERT_EQ(0, paste(0, "mc0:/")) << status_;
  EXPECT_EQ(cardFile("mc0:/TREE/A.BIN"), bytes(300000, 3));
  EXPECT_EQ(cardFile("mc0:/TREE/SUB/B.TXT"), "hello");
  EXPECT_EQ(listed("mc0:/TREE/", "A.BIN").mcTable.attr, 0x8497);
  EXPECT_EQ(cardFile("mc0:/ONE.TXT"), "one");
  EXPECT_TRUE(mctest::cardConsistent(card(0)));

  // And from the card to the other card.
  clip("mc0:/", {listed("mc0:/", "TREE")});
  ASSERT_EQ(0, paste(0, "mc1:/")) << status_;
  EXPECT_EQ(cardFile("mc1:/TREE/SUB/B.TXT"), "hello");
  EXPECT_TRUE(mctest::cardConsistent(card(1)));
}

TEST_F(Paste, CutMovesAndEmptiesTheClipboard) {
  writeHostFile(mass("SRC/GAME/SAVE.DAT"), bytes(5000, 4));
  clip("mass:/SRC/", {listed("mass:/SRC/", "GAME")}, true);
  // A cut copies first, then removes the source tree and empties the clipboard.
  ASSERT_EQ(0, paste(0, "mc0:/")) << status_;
  EXPECT_EQ(cardFile("mc0:/GAME/SAVE.DAT"), bytes(5000, 4));
  EXPECT_FALSE(hostExists(mass("SRC/GAME")));
  EXPECT_EQ(clipboard().count, 0);
  EXPECT_TRUE(mctest::cardConsistent(card(0)));
}

TEST_F(Paste, IntoItsOwnFolderOrBelowIsRefused) {
  writeHostFile(mass("SRC/TREE/SUB/B.TXT"), "b");
  // The destinations are the source folder itself, the copied folder and a folder inside it, and
  // each must fail.
  for (const char* dest : {"mass:/SRC/", "mass:/SRC/TREE/", "mass:/SRC/TREE/SUB/"}) {
    SCOPED_TRACE(dest);
    clip("mass:/SRC/", {listed("mass:/SRC/", "TREE")});
    EXPECT_LT(paste(0, dest), 0);
    EXPECT_STREQ(status_, "Paste Failed");
  }
  // None of the refused pastes added anything inside the tree.
  EXPECT_EQ(names("mass:/SRC/TREE/SUB/"), std::vector<std::string>{"B.TXT"});
  EXPECT_EQ(names("mass:/SRC/TREE/"), std::vector<std::string>{"SUB"});
}

TEST_F(Paste, AFullCardFailsAndStaysConsistent) {
  // HUGE.BIN comes first on the clipboard, so LATER.BIN must not be pasted once the first file
  // fails.
  writeHostFile(mass("BIG/HUGE.BIN"), bytes(9000000, 5));
  writeHostFile(mass("BIG/LATER.BIN"), "later");
  clip("mass:/BIG/", {listed("mass:/BIG/", "HUGE.BIN"), listed("mass:/BIG/", "LATER.BIN")});
  EXPECT_LT(paste(0, "mc0:/"), 0);
  EXPECT_STREQ(status_, "Paste Failed");
  EXPECT_EQ(names("mc0:/"), std::vector<std::string>{}) << "the partial file is removed, nothing after it pasted";
  EXPECT_TRUE(mctest::cardConsistent(card(0)));
}

TEST_F(Paste, CardBackupAndRestoreKeepAttributesAndTimes) {
  const std::string fixture = mctest::fixturePath("mc01.ps2");
  if (fixture.empty()) GTEST_SKIP() << "../shared/fixtures/mc01.ps2 is absent";
  // Card 0 is replaced by a copy of the fixture image.
  ASSERT_TRUE(copyHostFile(fixture, card(0)));
  const DirEntry save = listed("mc0:/", "BESCES-50501REZ");
  const DirEntry rez = listed("mc0:/BESCES-50501REZ/", "rez.ico");
  clip("mc0:/", {save});
  ASSERT_EQ(0, paste(1, "mass:/")) << status_;
  // The backup writes an attribute file of four 64-byte records into the folder, and the first
  // record is the folder's own mcTable.
  const std::string attrs = readHost(mass("BESCES-50501REZ/PS2_MC_Backup_Attributes.BUP.bin"));
  ASSERT_EQ(attrs.size(), 4u * 64);
  EXPECT_EQ(0, std::memcmp(attrs.data(), &save.mcTable, 64));
  EXPECT_EQ(readHost(mass("BESCES-50501REZ/rez.ico")).size(), 46360u);

  // Restore onto the freshly formatted card 1.
  clip("mass:/", {listed("mass:/", "BESCES-50501REZ")});
  ASSERT_EQ(0, paste(2, "mc1:/")) << status_;
  std::vector<std::string> restored = names("mc1:/BESCES-50501REZ/");
  std::sort(restored.begin(), restored.end());
  EXPECT_EQ(restored, (std::vector<std::string>{"BESCES-50501REZ", "icon.sys", "rez.ico"}))
      << "the attribute file is not copied back";
  const DirEntry back = listed("mc1:/", "BESCES-50501REZ");
  EXPECT_EQ(back.mcTable.attr, save.mcTable.attr);
  // created and modified are 8-byte time stamps, compared byte for byte.
  EXPECT_EQ(0, std::memcmp(back.mcTable.created, save.mcTable.created, 8));
  EXPECT_EQ(0, std::memcmp(back.mcTable.modified, save.mcTable.modified, 8));
  const DirEntry rezBack = listed("mc1:/BESCES-50501REZ/", "rez.ico");
  EXPECT_EQ(rezBack.mcTable.attr, rez.mcTable.attr);
  EXPECT_EQ(0, std::memcmp(rezBack.mcTable.created, rez.mcTable.created, 8));
  EXPECT_EQ(0, std::memcmp(rezBack.mcTable.modified, rez.mcTable.modified, 8));
  EXPECT_EQ(cardFile("mc1:/BESCES-50501REZ/rez.ico"), cardFile("mc0:/BESCES-50501REZ/rez.ico"));
  EXPECT_TRUE(mctest::cardConsistent(card(1)));
  EXPECT_TRUE(mctest::cardConsistent(card(0)));
}

TEST_F(Paste, PsuExportOfTheWorkedExample) {
  makeTwoFileSave();
  const DirEntry save = listed("mc0:/", "MYSAVE");
  clip("mc0:/", {save});
  ASSERT_EQ(0, paste(3, "mass:/")) << status_;
  const std::string psu = readHost(mass("MYSAVE.psu"));
  // 37376 = 512 bytes each for the folder, "." and ".." headers, then per file a 512-byte header
  // plus its data rounded up to 1024: 1536 + (512 + 1024) + (512 + 33792).
  ASSERT_EQ(psu.size(), 37376u);
  // The count includes "." and "..", so two files give 4.
  EXPECT_EQ(le32(psu, 4), 4u) << "the folder header's count";
  // The folder's attribute is the low 16 bits of the first word.
  EXPECT_EQ(uint16_t(le32(psu, 0)), save.mcTable.attr);
  EXPECT_EQ(psu.substr(0x40, 7), std::string("MYSAVE\0", 7));
  EXPECT_EQ(psu.substr(512 + 0x40, 2), std::string(".\0", 2));
  EXPECT_EQ(psu.substr(1024 + 0x40, 3), std::string("..\0", 3));
  // icon.sys: header at 1536, data at 2048, 60 bytes of fill.
  EXPECT_EQ(le32(psu, 1536 + 4), 964u);
  EXPECT_EQ(psu.substr(2048, 964), bytes(964, 1));
  EXPECT_EQ(psu.substr(2048 + 964, 60), std::string(60, '\xFF'));
  // data.bin: header at 3072, data at 3584, 104 bytes of fill.
  EXPECT_EQ(le32(psu, 3072 + 4), 33688u);
  EXPECT_EQ(psu.substr(3584, 33688), bytes(33688, 2));
  EXPECT_EQ(psu.substr(3584 + 33688), std::string(104, '\xFF'));

  // Imported onto the other card it gives the save back, field by field.
  clip("mass:/", {listed("mass:/", "MYSAVE.psu")});
  ASSERT_EQ(0, paste(4, "mc1:/")) << status_;
  for (const char* f : {"icon.sys", "data.bin"}) {
    SCOPED_TRACE(f);
    const DirEntry a = listed("mc0:/MYSAVE/", f), b = listed("mc1:/MYSAVE/", f);
    // The import restores whole mcTable records, so every field matches the source card.
    EXPECT_EQ(0, std::memcmp(&a.mcTable, &b.mcTable, sizeof a.mcTable));
    EXPECT_EQ(cardFile(std::string("mc0:/MYSAVE/") + f), cardFile(std::string("mc1:/MYSAVE/") + f));
  }
  const DirEntry a = listed("mc0:/", "MYSAVE"), b = listed("mc1:/", "MYSAVE");
  EXPECT_EQ(a.mcTable.attr, b.mcTable.attr);
  EXPECT_EQ(0, std::memcmp(a.mcTable.created, b.mcTable.created, 16));
  EXPECT_TRUE(mctest::cardConsistent(card(1)));

  // A second export of the imported save is the same archive.
  clip("mc1:/", {b});
  ASSERT_GE(fioMkdir("mass:/AGAIN"), 0);
  ASSERT_EQ(0, paste(3, "mass:/AGAIN/")) << status_;
  // An export made after the import gives back the archive byte for byte, fill included.
  EXPECT_EQ(readHost(mass("AGAIN/MYSAVE.psu")), psu);
}

TEST_F(Paste, TheRealCardsSaveExportsAndTheRealArchiveImports) {
  const std::string fixture = mctest::fixturePath("mc01.ps2");
  const std::string archive = mctest::fixturePath("BESCES-50501REZ.psu");
  if (fixture.empty() || archive.empty()) GTEST_SKIP() << "../shared/fixtures is absent";
  ASSERT_TRUE(copyHostFile(fixture, card(0)));
  clip("mc0:/", {listed("mc0:/", "BESCES-50501REZ")});
  ASSERT_EQ(0, paste(3, "mass:/")) << status_;
  const std::string mine = readHost(mass("BESCES-50501REZ.psu"));
  const std::string theirs = readHost(archive);
  ASSERT_EQ(mine.size(), theirs.size());
  // Every header field a reader takes is equal, and every data byte; the
  // cluster fields (0x10), the "." / ".." modification time and the fill differ.
  const size_t files[][2] = {{964, 1536}, {46360, 3072}, {3072, 3072 + 512 + 46080 + 1024}};
  // The three folder headers at 0, 512 and 1024 are compared on their first 0x10 bytes and on the
  // 32-byte name at 0x40.
  for (size_t h : {size_t{0}, size_t{512}, size_t{1024}}) {
    EXPECT_EQ(mine.substr(h, 0x10), theirs.substr(h, 0x10)) << h;
    EXPECT_EQ(mine.substr(h + 0x40, 32), theirs.substr(h + 0x40, 32)) << h;
  }
  EXPECT_EQ(mine.substr(0x18, 8), theirs.substr(0x18, 8));
  for (const auto& f : files) {
    SCOPED_TRACE(f[1]);
    EXPECT_EQ(mine.substr(f[1], 0x10), theirs.substr(f[1], 0x10));
    EXPECT_EQ(mine.substr(f[1] + 0x18, 8), theirs.substr(f[1] + 0x18, 8));
    EXPECT_EQ(mine.substr(f[1] + 0x40, 32), theirs.substr(f[1] + 0x40, 32));
    EXPECT_EQ(mine.substr(f[1] + 512, f[0]), theirs.substr(f[1] + 512, f[0]));
  }

  // The real archive onto the fresh card 1.
  writeHostFile(mass("IN/BESCES-50501REZ.psu"), theirs);
  clip("mass:/IN/", {listed("mass:/IN/", "BESCES-50501REZ.psu")});
  ASSERT_EQ(0, paste(4, "mc1:/")) << status_;
  for (const char* f : {"icon.sys", "rez.ico", "BESCES-50501REZ"}) {
    SCOPED_TRACE(f);
    const DirEntry a = listed("mc0:/BESCES-50501REZ/", f), b = listed("mc1:/BESCES-50501REZ/", f);
    EXPECT_EQ(0, std::memcmp(&a.mcTable, &b.mcTable, sizeof a.mcTable));
    EXPECT_EQ(cardFile(std::string("mc0:/BESCES-50501REZ/") + f), cardFile(std::string("mc1:/BESCES-50501REZ/") + f));
  }
  const DirEntry a = listed("mc0:/", "BESCES-50501REZ"), b = listed("mc1:/", "BESCES-50501REZ");
  EXPECT_EQ(a.mcTable.attr, b.mcTable.attr);
  EXPECT_EQ(0, std::memcmp(a.mcTable.created, b.mcTable.created, 16));
  EXPECT_TRUE(mctest::cardConsistent(card(1)));
}

TEST_F(Paste, ImpossibleArchivesFailCleanly) {
  makeTwoFileSave();
  clip("mc0:/", {listed("mc0:/", "MYSAVE")});
  ASSERT_EQ(0, paste(3, "mass:/")) << status_;
  const std::string good = readHost(mass("MYSAVE.psu"));
  // Returns a copy of the good archive with bytes overwritten at the given offset. The size stays
  // the same while the replacement lies inside the archive.
  auto with = [&](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* what;
    std::string archive;
    bool firstFileKept;  // icon.sys was unpacked before the fault
  } cases[] = {
      {"count past the headers present", with(4, std::string("\x09\0\0\0", 4)), true},
      {"size past the end", with(3072 + 4, std::string("\0\0\x10\0", 4)), true},
      {"name without a terminator", with(1536 + 0x40, std::string(32, 'N')), false},
      {"\".\" as a file name", with(1536, std::string("\x97\x84", 2)).replace(1536 + 0x40, 9, std::string(".\0\0\0\0\0\0\0\0", 9)), false},
      {"a name with '/'", with(3072 + 0x40, "../x/ab"), true},
      {"a sub-folder", with(3072, std::string("\x27\x84", 2)), true},
      {"folder name with '/'", with(0x40, "A/B"), false},
      {"a truncated archive", good.substr(0, 5000), true},
  };
  // Every case must fail and keep card 1 consistent, leaving at most a MYSAVE folder that holds
  // only names from the good archive. Where the fault lies after the first file, icon.sys must be
  // there in full.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeHostFile(mass("IN/BAD.psu"), c.archive);
    clip("mass:/IN/", {listed("mass:/IN/", "BAD.psu")});
    EXPECT_LT(paste(4, "mc1:/"), 0);
    EXPECT_STREQ(status_, "Paste Failed");
    const std::vector<std::string> root = names("mc1:/");
    EXPECT_TRUE(root.empty() || root == std::vector<std::string>{"MYSAVE"});
    if (!root.empty()) {
      const auto inside = names("mc1:/MYSAVE/");
      for (const std::string& n : inside) EXPECT_TRUE(n == "icon.sys" || n == "data.bin") << n;
      if (c.firstFileKept) {
        EXPECT_EQ(cardFile("mc1:/MYSAVE/icon.sys"), bytes(964, 1));
      }
      // Clear the card for the next case.
      for (const std::string& n : inside) fioRemove(("mc1:/MYSAVE/" + n).c_str());
      // The folder is emptied and removed, so the next case starts with mc1:/ empty again.
      fioRmdir("mc1:/MYSAVE");
    }
    EXPECT_TRUE(mctest::cardConsistent(card(1)));
  }
}

TEST(PsuFormat, NamesFromTitlesAndDates) {
  // Same byte layout as in the format test: seconds at byte 1, then minutes, hours, day and month,
  // and the year little-endian from byte 6, where 0x07DB is 2011.
  const uint8_t modified[8] = {0, 56, 34, 12, 14, 3, 0xDB, 0x07};  // 2011-03-14 12:34:56
  struct Case {
    const char* title;
    bool huge, titles, dates;
    const char* want;
  } cases[] = {
      {"MY GAME", true, false, false, "MYSAVE_MY GAME"},
      {"MY GAME", true, false, true, "MYSAVE_MY GAME_2011-03-14_12-34-56"},
      {"MY GAME", false, true, false, "MY GAME"},
      {"", false, true, false, "MYSAVE"},
      {"", true, false, false, "MYSAVE"},
      {"A:B*C?\"<>|\\/", false, true, false, "A_B_C_______"},
      {"MY GAME", false, false, false, "MYSAVE"},
  };
  for (const auto& c : cases) {
    char out[512];
    psuNamePart(out, sizeof out, "MYSAVE", c.title, c.huge, c.titles, c.dates, modified);
    EXPECT_STREQ(out, c.want) << c.title;
  }
  // The fill pads the data to a multiple of 1024: 964 + 60 = 1024, 33688 + 104 = 33792, and 2048
  // needs none.
  EXPECT_EQ(psuFill(964), 60u);
  EXPECT_EQ(psuFill(33688), 104u);
  EXPECT_EQ(psuFill(2048), 0u);
}

TEST(PasteRules, BufferSizesByDevice) {
  struct Case {
    const char* dest;
    const char* source;
    int size;
  } cases[] = {
      {"mass:/A", "mc0:/B", 50000},   {"vmc0:/A", "host:B", 50000},  {"mc0:/A", "mass:/B", 125000},
      {"pfs0:/A", "mc1:/B", 200000},  {"host:A", "mass:/B", 350000}, {"pfs0:/A", "mass:/B", 500000},
      {"pfs0:/A", "host:B", 500000},  {"pfs0:/A", "cdfs:/B", 1048576},
  };
  // The size depends on both the destination and the source, from 50000 with a card at either end
  // up to 1048576 from the disc into a partition.
  for (const auto& c : cases) EXPECT_EQ(pasteBufferSize(c.dest, c.source), c.size) << c.dest << " " << c.source;
}

TEST(PasteRules, ProgressText) {
  // The texts come from the language table, so the default table is installed first.
  installDefaultLanguage();
  struct Case {
    uint64_t remaining, delta, elapsed, written, since;
    const char* want;
  } cases[] = {
      {3000000, 500000, 100, 1000000, 1000,
       "Pasting file : A.BIN\nRemainSize : 2929 Kbytes\nCurrent Speed: 4882 Kbytes/sec\nRemainTime : 0 sec\n\n"
       "Written Total: 976 Kbytes\nAverage Speed: 976 Kbytes/sec"},
      {500, 0, 0, 0, 0,
       "Pasting file : A.BIN\nRemainSize : 500 bytes\nCurrent Speed: Unknown\nRemainTime : Unknown\n\n"
       "Written Total: 0 Kbytes\nAverage Speed: Unknown"},
      {500, 0, 50, 2048, 10,
       "Pasting file : A.BIN\nRemainSize : 500 bytes\nCurrent Speed: 0 bytes/sec\nRemainTime : Unknown\n\n"
       "Written Total: 2 Kbytes\nAverage Speed: 200 Kbytes/sec"},
      {4000000000, 100, 100, 4096, 4000,
       "Pasting file : A.BIN\nRemainSize : 3906250 Kbytes\nCurrent Speed: 1000 bytes/sec\n"
       "RemainTime : 1111 h 6 m 40 sec\n\nWritten Total: 4 Kbytes\nAverage Speed: 1024 bytes/sec"},
      {90000, 1000, 1000, 4096, 4000,
       "Pasting file : A.BIN\nRemainSize : 87 Kbytes\nCurrent Speed: 1000 bytes/sec\n"
       "RemainTime : 1 m 30 sec\n\nWritten Total: 4 Kbytes\nAverage Speed: 1024 bytes/sec"},
  };
  for (const auto& c : cases) {
    char out[1024];
    // In the first case 3000000 / 1024 = 2929 Kbytes remain. 500000 bytes in 100 ms is 5000000
    // bytes/sec, or 4882 Kbytes/sec, which leaves 0 sec, and 1000000 bytes in 1000 ms averages 976
    // Kbytes/sec. In the other cases, below 1024 bytes the size stays in bytes and a zero time
    // gives Unknown. A zero speed gives no remaining time, and 4000000000 / 1000 = 4000000 sec
    // prints as 1111 h 6 m 40 sec.
    progressText(out, sizeof out, "A.BIN", c.remaining, c.delta, c.elapsed, c.written, c.since);
    EXPECT_STREQ(out, c.want);
  }
}

namespace {

// A virtual card whose folder LOOP holds a 10-byte file f and LOOP again, at
// any depth; with identities, every LOOP reports the same one.
struct LoopingCard : MemoryDevice {
  // When set, every folder inside the loop reports the same private_ identity values.
  bool identities = false;
  // Holds the actual contents, LOOP and f, that every path inside the loop maps to.
  MemoryDevice inner;
  LoopingCard() {
    inner.addFolder("/LOOP", 0x8427);
    inner.addFile("/f", std::string(10, 'x'), 0x8497);
  }
  static bool inLoop(const char* path) { return std::strstr(path, "LOOP") != nullptr; }
  static bool isF(const char* path) {
    const size_t n = std::strlen(path);
    return n >= 2 && std::strcmp(path + n - 2, "/f") == 0;
  }
  int dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* file) override {
    // Any path containing LOOP opens the inner root, so each LOOP lists LOOP and f again.
    return inLoop(path) ? inner.dopen(unit, "/", file) : MemoryDevice::dopen(unit, path, file);
  }
  int open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* file) override {
    // Only paths inside the loop that end in /f open the inner file.
    if (inLoop(path) && isF(path)) return inner.open(unit, "/f", flags, mode, file);
    return MemoryDevice::open(unit, path, flags, mode, file);
  }
  int getstat(int unit, const char* path, IoStat* stat) override {
    // Paths inside the loop get made-up stats: f is a 10-byte file and anything else a folder.
    if (!inLoop(path)) return MemoryDevice::getstat(unit, path, stat);
    *stat = IoStat{};
    stat->mode = isF(path) ? 0x8497 : 0x8427;
    stat->size = isF(path) ? 10 : 0;
    if (identities && !isF(path)) stat->private_[0] = stat->private_[1] = stat->private_[2] = 7;
    return 0;
  }
};

}  // namespace

TEST_F(Paste, AFolderThatHoldsItselfEnds) {
  for (bool identities : {true, false}) {
    SCOPED_TRACE(identities ? "the folder's identity repeats" : "no identities: the depth bound");
    auto device = std::make_shared<LoopingCard>();
    device->identities = identities;
    // The outer device gets its own LOOP, so the device root lists it.
    device->addFolder("/LOOP", 0x8427);
    // Registered under vmc, so its paths are vmc0:/ paths.
    registerDevice("vmc", device);
    const std::string out = identities ? "OUT1" : "OUT2";
    ASSERT_GE(fioMkdir(("mass:/" + out).c_str()), 0);
    clip("vmc0:/", {listed("vmc0:/", "LOOP")});
    EXPECT_LT(paste(0, ("mass:/" + out + "/").c_str()), 0);
    EXPECT_STREQ(status_, "Paste Failed");
    // How deep the copy went before it stopped.
    int depth = 0;
    std::string p = mass(out + "/LOOP");
    while (hostExists(p)) ++depth, p += "/LOOP";
    if (identities)
      EXPECT_EQ(depth, 2) << "the folder met again below itself is not entered";
    else
      EXPECT_EQ(depth, kPasteMaxDepth + 1) << "levels 0 to the bound";
  }
}

TEST_F(Paste, TimesGoToPartitionsAndTheHostKeepsItsOwn) {
  // The partition and host devices are loaded only for this test.
  loadHddModules();
  loadHostClient();
  makeTwoFileSave();
  const DirEntry save = listed("mc0:/", "MYSAVE");
  const DirEntry icon = listed("mc0:/MYSAVE/", "icon.sys");
  clip("mc0:/", {save});
  // The same clipboard is pasted twice, once to a partition and once to the host.
  ASSERT_EQ(0, paste(0, "hdd0:/__common/")) << status_;
  ASSERT_EQ(0, paste(0, "host:/")) << status_;
  // host:/ is backed by the host folder under root_.
  EXPECT_EQ(readHost(root_ + "/host/MYSAVE/icon.sys"), bytes(964, 1));
  // The partition's copy carries the card's times (a partition mount point is made by the listing).
  DirEntry copied = listed("hdd0:/__common/MYSAVE/", "icon.sys");
  EXPECT_EQ(0, std::memcmp(copied.mcTable.created, icon.mcTable.created, 8));
  EXPECT_EQ(0, std::memcmp(copied.mcTable.modified, icon.mcTable.modified, 8));
  DirEntry folder = listed("hdd0:/__common/", "MYSAVE");
  EXPECT_EQ(0, std::memcmp(folder.mcTable.modified, save.mcTable.modified, 8));
  // And back from the partition onto the other card.
  clip("hdd0:/__common/", {folder});
  // The listed partition folder is the source for the copy back onto the card.
  ASSERT_EQ(0, paste(0, "mc1:/")) << status_;
  EXPECT_EQ(cardFile("mc1:/MYSAVE/data.bin"), bytes(33688, 2));
  EXPECT_TRUE(mctest::cardConsistent(card(1)));
}

TEST_F(Paste, FromTheDisc) {
  // The disc is backed by root_/cdrom, and SYSTEM.CNF stays outside the copied DATA folder.
  writeHostFile(root_ + "/cdrom/SYSTEM.CNF", "BOOT2 = cdrom0:\\SLUS_000.01;1\r\n");
  writeHostFile(root_ + "/cdrom/DATA/README.TXT", "hello");
  writeHostFile(root_ + "/cdrom/DATA/BIG.BIN", bytes(700000, 6));
  clip("cdfs:/", {listed("cdfs:/", "DATA")});
  ASSERT_EQ(0, paste(0, "mass:/")) << status_;
  EXPECT_EQ(readHost(mass("DATA/BIG.BIN")), bytes(700000, 6));
  ASSERT_EQ(0, paste(0, "mc0:/")) << status_;
  EXPECT_EQ(cardFile("mc0:/DATA/README.TXT"), "hello");
  EXPECT_TRUE(mctest::cardConsistent(card(0)));
}

TEST_F(Paste, OntoAVirtualCardWithItsTimes) {
  // A new card image is made on the USB drive and mounted as vmc0: through the virtual card
  // driver.
  ASSERT_TRUE(mctest::newCard(mass("V.BIN"), true));
  loadVmcDriver();
  ASSERT_GE(fioMount("vmc0:", "mass:/V.BIN", 0), 0);
  makeTwoFileSave();
  const DirEntry icon = listed("mc0:/MYSAVE/", "icon.sys");
  clip("mc0:/", {listed("mc0:/", "MYSAVE")});
  ASSERT_EQ(0, paste(0, "vmc0:/")) << status_;
  const DirEntry copied = listed("vmc0:/MYSAVE/", "icon.sys");
  EXPECT_EQ(0, std::memcmp(copied.mcTable.created, icon.mcTable.created, 8));
  EXPECT_EQ(0, std::memcmp(copied.mcTable.modified, icon.mcTable.modified, 8));
  // A PSU of the save unpacked onto the virtual card keeps every field too.
  ASSERT_EQ(0, paste(3, "mass:/")) << status_;
  ASSERT_GE(deleteEntry("vmc0:/", listed("vmc0:/", "MYSAVE")), 0);
  clip("mass:/", {listed("mass:/", "MYSAVE.psu")});
  ASSERT_EQ(0, paste(4, "vmc0:/")) << status_;
  for (const char* f : {"icon.sys", "data.bin"}) {
    SCOPED_TRACE(f);
    const DirEntry a = listed("mc0:/MYSAVE/", f), b = listed("vmc0:/MYSAVE/", f);
    EXPECT_EQ(a.mcTable.attr, b.mcTable.attr);
    EXPECT_EQ(0, std::memcmp(a.mcTable.created, b.mcTable.created, 16));
  }
  // The card is unmounted before its image file is checked.
  fioUmount("vmc0:");
  EXPECT_TRUE(mctest::cardConsistent(mass("V.BIN")));
}
