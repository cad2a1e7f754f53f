// Listings of the real devices of a console root: what each lists is what
// its medium holds.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <time.h>

#include "config/language.h"
#include "config/settings.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "launch/modules.h"
#include "platform/fileio.h"
#include "platform/hdd.h"
#include "platform/host/disc_tray.h"
#include "support/fs_console.h"
#include "support/launch_disc.h"

namespace {

using Names = std::vector<std::string>;

struct Listing {
  std::vector<DirEntry> entries = std::vector<DirEntry>(kMaxListing);
  int count = 0;
  Names names() const {
    Names out;
    for (int i = 0; i < count; i++) out.push_back(entries[i].name);
    return out;
  }
  const DirEntry* find(const char* name) const {
    for (int i = 0; i < count; i++)
      if (std::strcmp(entries[i].name, name) == 0) return &entries[i];
    return nullptr;
  }
};

// The console's time value of a host time, as the local calendar gives it.
std::array<uint8_t, 8> consoleTime(time_t seconds) {
  struct tm tm;
  localtime_r(&seconds, &tm);
  const int year = tm.tm_year + 1900;
  return {0, static_cast<uint8_t>(tm.tm_sec), static_cast<uint8_t>(tm.tm_min), static_cast<uint8_t>(tm.tm_hour),
          static_cast<uint8_t>(tm.tm_mday), static_cast<uint8_t>(tm.tm_mon + 1), static_cast<uint8_t>(year),
          static_cast<uint8_t>(year >> 8)};
}

std::array<uint8_t, 8> timeOf(const uint8_t t[8]) {
  std::array<uint8_t, 8> out;
  std::memcpy(out.data(), t, 8);
  return out;
}

Listing build(const char* path, const char* filter = "*", int mode = 0) {
  Listing l;
  l.count = buildListing(path, filter, l.entries.data(), mode);
  return l;
}

}  // namespace

class ConsoleListings : public ::testing::Test {
 protected:
  void SetUp() override {
    root = openTempConsole();
    hostSetDiscOverride("");
    installDefaultLanguage();
    resetSettings();
  }
  void TearDown() override { hostSetDiscOverride(""); }
  std::string root;
};

TEST_F(ConsoleListings, DiscImageListsItsFoldersAndFilesWithSizes) {
  if (!makeIso(root + "/cdrom.iso", {{"SYSTEM.CNF", "BOOT2 = cdrom0:\\SLUS_000.01;1\r\n"},
                                     {"SLUS_000.01", std::string(3000, 'e')},
                                     {"DATA/README.TXT", "hello"}}))
    GTEST_SKIP() << "no ISO 9660 tool";
  SortMode = 3;  // timestamps: the disc has none, names decide
  Listing l = build("cdfs:/");
  ASSERT_EQ(l.names(), (Names{"..", "DATA", "SLUS_000.01", "SYSTEM.CNF"}));
  EXPECT_EQ(l.find("DATA")->mcTable.attr, kAttrPlainFolder);
  EXPECT_EQ(l.find("SLUS_000.01")->mcTable.attr, kAttrPlainFile);
  EXPECT_EQ(l.find("SLUS_000.01")->mcTable.size, 3000u);
  EXPECT_TRUE(listingSizesValid);
  EXPECT_FALSE(listingTimesValid);
  EXPECT_EQ(build("cdfs:/DATA/").names(), (Names{"..", "README.TXT"}));

  char out[kPathBytes];
  EXPECT_EQ(toDevicePath("cdfs:/DATA/README.TXT", out), kPathPlain);
  EXPECT_STREQ(out, "cdfs:/DATA/README.TXT");
}

TEST_F(ConsoleListings, NoDiscListsNothing) {
  EXPECT_EQ(build("cdfs:/").names(), (Names{".."}));
}

TEST_F(ConsoleListings, UsbFolderListsSizesAndTimes) {
  writeHostFile(root + "/mass/APPS/BOOT.ELF", std::string(70000, 'e'));
  writeHostFile(root + "/mass/APPS/readme.txt", "hello");
  writeHostFile(root + "/mass/APPS/SUB/inner.txt", "x");
  const time_t when = 1600000000;  // September 2020
  setHostTime(root + "/mass/APPS/readme.txt", when);
  Listing l = build("mass:/APPS/");
  ASSERT_EQ(l.names(), (Names{"..", "SUB", "BOOT.ELF", "readme.txt"}));
  EXPECT_EQ(l.find("SUB")->mcTable.attr, kAttrPlainFolder);
  EXPECT_EQ(l.find("BOOT.ELF")->mcTable.attr, kAttrPlainFile);
  EXPECT_EQ(l.find("BOOT.ELF")->mcTable.size, 70000u);
  EXPECT_EQ(l.find("readme.txt")->mcTable.size, 5u);
  EXPECT_EQ(timeOf(l.find("readme.txt")->mcTable.modified), consoleTime(when));
  EXPECT_STREQ(l.find("readme.txt")->mcTable.entryName, "readme.txt");
  EXPECT_TRUE(listingSizesValid);
  EXPECT_TRUE(listingTimesValid);
  EXPECT_EQ(build("mass:/NOWHERE/").names(), (Names{".."}));
}

TEST_F(ConsoleListings, RootShowsTheUsbUnitsThatAnswer) {
  writeHostFile(root + "/mass3/x.txt", "x");
  loadUsbMass();
  massUnitCount = 10;  // the built-in driver's unit count
  probeMassUnits();
  EXPECT_TRUE(massFoundAny);
  EXPECT_EQ(massUnits[0], '0');
  EXPECT_EQ(massUnits[3], '3');
  EXPECT_EQ(massUnits[1], 0);
  EXPECT_EQ(build("", "*", 1).names(), (Names{"mc0:", "mc1:", "hdd0:", "cdfs:", "mass:", "mass3:", "MISC"}));
  EXPECT_EQ(build("mass3:/").names(), (Names{"..", "x.txt"}));
}

TEST_F(ConsoleListings, HardDiskListsItsPartitionsAndTheirFolders) {
  loadHddModules();
  ASSERT_GE(hddMakeFilesystem(128, "+TEST", 0), 128);
  Listing parts = build("hdd0:/");
  ASSERT_GE(parts.count, 2);
  EXPECT_NE(parts.find("__sysconf"), nullptr);
  EXPECT_NE(parts.find("__common"), nullptr);
  EXPECT_NE(parts.find("+TEST"), nullptr);
  EXPECT_STREQ(parts.entries[parts.count - 1].name, "+TEST");  // disk order, unsorted
  EXPECT_FALSE(listingSizesValid);

  char path[kPathBytes];
  ASSERT_EQ(toDevicePath("hdd0:/+TEST/APPS/", path), 0);
  EXPECT_STREQ(path, "pfs0:/APPS/");
  ASSERT_GE(fioMkdir(path, 0777), 0);
  char file[kPathBytes];
  ASSERT_EQ(toDevicePath("hdd0:/+TEST/APPS/GAME.ELF", file), 0);
  const int fd = fioOpen(file, FIO_O_WRONLY | FIO_O_CREAT, 0777);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fioWrite(fd, "12345678", 8), 8);
  fioClose(fd);

  Listing inside = build("hdd0:/+TEST/APPS/");
  ASSERT_EQ(inside.names(), (Names{"..", "GAME.ELF"}));
  EXPECT_EQ(inside.entries[1].mcTable.size, 8u);
  EXPECT_EQ(inside.entries[1].mcTable.attr, kAttrPlainFile);
  EXPECT_TRUE(listingSizesValid);
  EXPECT_TRUE(listingTimesValid);
  EXPECT_EQ(build("hdd0:/+TEST/").names(), (Names{"..", "APPS"}));
  EXPECT_EQ(build("hdd0:/NO-SUCH/").names(), (Names{".."}));
}

TEST_F(ConsoleListings, HostListsItsFolderOrItsElflist) {
  writeHostFile(root + "/host/BOOT.ELF", "elf!");
  writeHostFile(root + "/host/APPS/X.ELF", "x");
  const time_t when = 1500000000;
  setHostTime(root + "/host/BOOT.ELF", when);
  Listing l = build("host:/");
  ASSERT_EQ(l.names(), (Names{"..", "APPS", "BOOT.ELF"}));
  EXPECT_FALSE(hostElflist);
  EXPECT_EQ(l.find("BOOT.ELF")->mcTable.size, 4u);
  EXPECT_EQ(timeOf(l.find("BOOT.ELF")->mcTable.modified), consoleTime(when));
  EXPECT_EQ(build("host:/APPS/").names(), (Names{"..", "X.ELF"}));

  SortMode = 0;
  writeHostFile(root + "/host/elflist.txt", "APPS/X.ELF\nAPPS\n");
  l = build("host:/");
  EXPECT_TRUE(hostElflist);
  EXPECT_EQ(l.names(), (Names{"..", "APPS/X.ELF", "APPS"}));
  EXPECT_EQ(l.entries[1].mcTable.attr, kAttrPlainFile);
  EXPECT_EQ(l.entries[2].mcTable.attr, kAttrPlainFolder);
  writeHostFile(root + "/host/elflist.txt", "APPS/X.ELF\nAPPS");
  EXPECT_EQ(build("host:/").names(), (Names{"..", "APPS/X.ELF"}));
}
