// Game-save titles from icon.sys, PlayStation saves and PSU archives, and
// their plain-ASCII form.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "fs/folder_reader.h"
#include "fs/save_title.h"
#include "support/fs_memory_device.h"

namespace {

// 64 bytes in all, six of title and 58 of zeros, matching the 64 bytes readTitle returns on
// success.
const std::string kTitle = "\x82\x71\x82\x85\x82\x9a" + std::string(58, '\0');  // "Rez" in full width

// "PS2D" goes at offset 0 and the 64-byte title at 0xC0 whenever the buffer reaches 0xC0 + 64 =
// 256 bytes. A 256-byte icon.sys therefore still carries a title, so rejecting it can only come
// from its size.
std::string iconSys(const std::string& title, size_t size = 964) {
  std::string data(size, '\0');
  std::memcpy(data.data(), "PS2D", 4);
  if (size >= 0xC0 + 64) data.replace(0xC0, 64, title);
  return data;
}

// 8192 bytes per block, with the two-byte magic at offset 0 and the 64-byte title at offset 4.
std::string psxSave(const std::string& title, size_t blocks = 1, const char* magic = "SC") {
  std::string data(8192 * blocks, '\0');
  std::memcpy(data.data(), magic, 2);
  data.replace(4, 64, title);
  return data;
}

// A 512-byte entry header: attr little-endian in bytes 0–1, size in bytes 4–7, name from byte 64.
std::string psuHeader(const char* name, uint32_t size, uint16_t attr) {
  std::string h(512, '\0');
  h[0] = static_cast<char>(attr);
  h[1] = static_cast<char>(attr >> 8);
  for (int i = 0; i < 4; i++) h[4 + i] = static_cast<char>(size >> (8 * i));
  std::memcpy(h.data() + 64, name, std::strlen(name));
  return h;
}

// Rounds up to the next multiple of 1024 with 0xFF bytes, e.g. 1500 becomes 2048 and 964 becomes
// 1024. Data already a multiple of 1024 is left as it is.
std::string padded(const std::string& data) {
  std::string out = data;
  if (out.size() % 1024) out.append(1024 - out.size() % 1024, '\xff');
  return out;
}

DirEntry named(const char* name, unsigned attr) {
  DirEntry e;
  makeEntry(e, name, attr);
  return e;
}

// The buffer starts as "junk". On success all 64 bytes are returned, embedded zeros included;
// otherwise the text up to the first zero is returned, so an expected "" shows that the failure
// path cleared the buffer.
std::string readTitle(const char* folder, const DirEntry& e, int* result) {
  char title[128] = "junk";
  *result = readSaveTitle(folder, e, title);
  return std::string(title, *result == 0 ? 64 : std::strlen(title));
}

}  // namespace

class SaveTitles : public ::testing::Test {
 protected:
  void SetUp() override {
    dev = installMemoryDevice("ram");
  }
  std::shared_ptr<MemoryDevice> dev;
};

TEST_F(SaveTitles, ReadsTheTitleOfASaveFolderFromItsIconSys) {
  dev->addFolder("/SAVES/BESCES-50501REZ");
  dev->addFile("/SAVES/BESCES-50501REZ/icon.sys", iconSys(kTitle));
  int r;
  EXPECT_EQ(readTitle("ram:/SAVES/", named("BESCES-50501REZ", kAttrPlainFolder), &r), kTitle);
  EXPECT_EQ(r, 0);

  dev->addFolder("/SAVES/SHORT");
  dev->addFile("/SAVES/SHORT/icon.sys", iconSys(kTitle, 256));  // not longer than 256 bytes
  EXPECT_EQ(readTitle("ram:/SAVES/", named("SHORT", kAttrPlainFolder), &r), "");
  EXPECT_EQ(r, -1);
}

// The folder has no icon.sys, so the title comes from the file inside it that has the folder's own
// name.
TEST_F(SaveTitles, FallsBackToAPlayStationSaveOfTheFolderName) {
  dev->addFolder("/BASLUS-00001");
  dev->addFile("/BASLUS-00001/BASLUS-00001", psxSave("PSX TITLE" + std::string(55, '\0')));
  int r;
  EXPECT_EQ(readTitle("ram:/", named("BASLUS-00001", kAttrPlainFolder), &r).substr(0, 9), "PSX TITLE");
  EXPECT_EQ(r, 0);
}

// Whole 8192-byte blocks with "SC" pass (8192 and 24576 bytes). 8191 bytes, 8193 bytes or another
// magic all fail, and the size is streamed to tell the failing case apart.
TEST_F(SaveTitles, PlayStationSaveFilesMustBeWholeBlocksStartingWithSC) {
  const std::string title = "TITLE" + std::string(59, '\0');
  struct Case {
    std::string data;
    int result;
  } cases[] = {
      {psxSave(title), 0},
      {psxSave(title, 3), 0},
      {psxSave(title).substr(0, 8191), -1},
      {psxSave(title) + "x", -1},
      {psxSave(title, 1, "XX"), -1},
  };
  for (const Case& c : cases) {
    dev->addFile("/F.MCS", c.data);
    int r;
    readTitle("ram:/", named("F.MCS", kAttrPlainFile), &r);
    EXPECT_EQ(r, c.result) << c.data.size();
  }
}

// Layout: three 512-byte headers, the rez.ico header at 1536, its data padded to 2048 bytes at
// 2048, the icon.sys header at 4096 and its data at 4608.
TEST_F(SaveTitles, ReadsTheIconSysInsideAPsuArchive) {
  const std::string ico(1500, 'i');
  std::string psu = psuHeader("BESCES-50501REZ", 4, 0x8427) + psuHeader(".", 0, 0x8427) + psuHeader("..", 0, 0x8427) +
                    psuHeader("rez.ico", static_cast<uint32_t>(ico.size()), 0x8497) + padded(ico) +
                    psuHeader("icon.sys", 964, 0x8497) + padded(iconSys(kTitle));
  dev->addFile("/REZ.PSU", psu);
  int r;
  EXPECT_EQ(readTitle("ram:/", named("REZ.PSU", kAttrPlainFile), &r), kTitle);
  EXPECT_EQ(r, 0);

  // Without an icon.sys, cut short, or shorter than one header: no title.
  dev->addFile("/NOICON.psu", psu.substr(0, 512 * 4 + 2048));
  dev->addFile("/CUT.psu", psu.substr(0, 512 * 5 + 100));
  dev->addFile("/TINY.psu", psu.substr(0, 300));
  for (const char* name : {"NOICON.psu", "CUT.psu", "TINY.psu"}) {
    readTitle("ram:/", named(name, kAttrPlainFile), &r);
    EXPECT_EQ(r, -1) << name;
  }
}

// Reads the whole fixture file; the test is skipped when the file is missing, and only the first
// six title bytes are compared.
TEST_F(SaveTitles, TheRealPsuFixtureCarriesTheRezTitle) {
  std::ifstream in(std::string(VARROW_SHARED_DIR) + "/fixtures/BESCES-50501REZ.psu", std::ios::binary);
  if (!in) GTEST_SKIP() << "../shared/fixtures absent: BESCES-50501REZ.psu";
  std::stringstream bytes;
  bytes << in.rdbuf();
  dev->addFile("/BESCES-50501REZ.psu", bytes.str());
  int r;
  std::string title = readTitle("ram:/", named("BESCES-50501REZ.psu", kAttrPlainFile), &r);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(title.substr(0, 6), kTitle.substr(0, 6));
}

// An empty folder path, the hdd0:/ partition list and a folder that is not there all give -1.
TEST_F(SaveTitles, NoTitleAtTheRootOrThePartitionList) {
  int r;
  EXPECT_EQ(readTitle("", named("mc0:", kAttrFolder), &r), "");
  EXPECT_EQ(r, -1);
  readTitle("hdd0:/", named("+OPL", kAttrPlainFolder), &r);
  EXPECT_EQ(r, -1);
  readTitle("ram:/", named("MISSING", kAttrPlainFolder), &r);
  EXPECT_EQ(r, -1);
}

TEST(SjisTitleToAscii, UsesTheLookAlikesAndUnderscoreForTheRest) {
  char out[128];
  struct Case {
    const char* title;
    const char* ascii;
  } cases[] = {
      {"\x82\x71\x82\x85\x82\x9a", "Rez"},
      {"\x82\x60\x82\x61\x81\x40\x82\x4f\x82\x58", "AB 09"},
      {"Plain text", "Plain text"},
      {"\x88\x9f\x81\x5c\x81\x69\x81\x6a", "_-()"},  // a kanji has no look-alike
      {"A\x81", "A\x81"},                           // a lead byte at the end stays
      {"\x81\x97\x81\xca\x81\x8b", "@!\xb0"},
      {"", ""},
  };
  // Each case writes into the same out buffer, so every conversion must end its own string; a
  // two-byte pair becomes one output byte, e.g. six bytes give "Rez".
  for (const Case& c : cases) {
    sjisTitleToAscii(out, c.title);
    EXPECT_STREQ(out, c.ascii) << c.ascii;
  }
}
