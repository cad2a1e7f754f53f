// Listings of the real devices of a console root: what each lists is what
// its medium holds.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>

#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/file_ops.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/hdd.h"
#include "platform/host/disc/tray.h"
#include "support/fs_console.h"
#include "support/launch_disc.h"

namespace {

using Names = std::vector<std::string>;

// Room for kMaxListing entries is made up front because buildListing writes into the raw array;
// count is its return value and bounds names() and find().
struct Listing {
  std::vector<DirEntry> entries = std::vector<DirEntry>(kMaxListing);
  int count = 0;
  Names names() const {
    Names out;
    for (int i = 0; i < count; i++) out.push_back(entries[i].name);
    return out;
  }
  // Linear search by exact name; null when no entry matches.
  const DirEntry* find(const char* name) const {
    for (int i = 0; i < count; i++)
      if (std::strcmp(entries[i].name, name) == 0) return &entries[i];
    return nullptr;
  }
};

// The console's time value of a host time, as the local calendar gives it.
std::array<uint8_t, 8> consoleTime(time_t seconds) {
  // Byte 0 is zero, then seconds, minutes, hours, day, 1-based month and the year in two bytes,
  // low byte first, e.g. 2020 gives 0xE4 then 0x07; localtime_r applies the host's time zone.
  struct tm tm;
  localtime_r(&seconds, &tm);
  const int year = tm.tm_year + 1900;
  return {0, static_cast<uint8_t>(tm.tm_sec), static_cast<uint8_t>(tm.tm_min), static_cast<uint8_t>(tm.tm_hour),
          static_cast<uint8_t>(tm.tm_mday), static_cast<uint8_t>(tm.tm_mon + 1), static_cast<uint8_t>(year),
          static_cast<uint8_t>(year >> 8)};
}

// Copies the entry's raw 8 bytes into an array so they compare with == against consoleTime or
// cardTime.
std::array<uint8_t, 8> timeOf(const uint8_t t[8]) {
  std::array<uint8_t, 8> out;
  std::memcpy(out.data(), t, 8);
  return out;
}

// Fills a Listing from buildListing; the filter defaults to "*" and the mode to 0.
Listing build(const char* path, const char* filter = "*", int mode = 0) {
  Listing l;
  l.count = buildListing(path, filter, l.entries.data(), mode);
  return l;
}

}  // namespace

// Each test gets a new console root, and the disc override is cleared at both ends so one test's
// disc choice never reaches the next.
class ConsoleListings : public ::testing::Test {
 protected:
  void SetUp() override {
    root = openTempConsole();
    hostSetDiscOverride("");
  }
  void TearDown() override { hostSetDiscOverride(""); }
  std::string root;
};

TEST_F(ConsoleListings, DiscImageListsItsFoldersAndFilesWithSizes) {
  // makeIso builds the image from name and content pairs; without an ISO 9660 tool the test is
  // skipped, not failed.
  if (!makeIso(root + "/cdrom.iso", {{"SYSTEM.CNF", "BOOT2 = cdrom0:\\SLUS_000.01;1\r\n"},
                                     {"SLUS_000.01", std::string(3000, 'e')},
                                     {"DATA/README.TXT", "hello"}}))
    GTEST_SKIP() << "no ISO 9660 tool";
  fsState().SortMode = 3;  // timestamps: the disc has none, names decide
  Listing l = build("cdfs:/");
  // Folders come before files, and the files are in name order.
  ASSERT_EQ(l.names(), (Names{"..", "DATA", "SLUS_000.01", "SYSTEM.CNF"}));
  EXPECT_EQ(l.find("DATA")->mcTable.attr, kAttrPlainFolder);
  EXPECT_EQ(l.find("SLUS_000.01")->mcTable.attr, kAttrPlainFile);
  EXPECT_EQ(l.find("SLUS_000.01")->mcTable.size, 3000u);
  // The disc gives sizes but no times, so only the size flag is set.
  EXPECT_TRUE(fsState().listingSizesValid);
  EXPECT_FALSE(fsState().listingTimesValid);
  EXPECT_EQ(build("cdfs:/DATA/").names(), (Names{"..", "README.TXT"}));

  char out[kPathBytes];
  // A disc path needs no conversion: kPathPlain and the same text come back.
  EXPECT_EQ(toDevicePath("cdfs:/DATA/README.TXT", out), kPathPlain);
  EXPECT_STREQ(out, "cdfs:/DATA/README.TXT");
}

TEST_F(ConsoleListings, NoDiscOrAVideoDiscListsNothing) {
  EXPECT_EQ(build("cdfs:/").names(), (Names{".."}));
  writeHostFile(root + "/cdrom/SYSTEM.CNF", "BOOT2 = cdrom0:\\SLUS_000.01;1\r\n");
  writeHostFile(root + "/cdrom/VIDEO_TS/VIDEO_TS.IFO", "ifo");
  // Files in the cdrom folder act as the disc, and the VIDEO_TS folder is listed before the file.
  EXPECT_EQ(build("cdfs:/").names(), (Names{"..", "VIDEO_TS", "SYSTEM.CNF"}));
  writeHostFile(root + "/cdrom.type", "FE");  // a video DVD
  EXPECT_EQ(build("cdfs:/").names(), (Names{".."}));
}

// The listing shows folders first, file sizes, the time set on the host file as consoleTime
// converts it, and the name again in entryName; a missing folder lists only "..".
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
  EXPECT_TRUE(fsState().listingSizesValid);
  EXPECT_TRUE(fsState().listingTimesValid);
  EXPECT_EQ(build("mass:/NOWHERE/").names(), (Names{".."}));
}

TEST_F(ConsoleListings, RootShowsTheUsbUnitsThatAnswer) {
  writeHostFile(root + "/mass3/x.txt", "x");
  loadUsbMass();
  coreState().massUnitCount = 10;  // the built-in driver's unit count
  // probeMassUnits asks each unit; massUnits holds the digit of each unit that answers and 0 for
  // the rest, and here units 0 and 3 answer.
  probeMassUnits();
  EXPECT_TRUE(fsState().massFoundAny);
  EXPECT_EQ(fsState().massUnits[0], '0');
  EXPECT_EQ(fsState().massUnits[3], '3');
  EXPECT_EQ(fsState().massUnits[1], 0);
  // Mode 1 lists unit 0 as plain "mass:" and unit 3 as "mass3:", and has no host: entry.
  EXPECT_EQ(build("", "*", 1).names(), (Names{"mc0:", "mc1:", "hdd0:", "cdfs:", "mass:", "mass3:", "MISC"}));
  EXPECT_EQ(build("mass3:/").names(), (Names{"..", "x.txt"}));
}

TEST_F(ConsoleListings, HardDiskListsItsPartitionsAndTheirFolders) {
  loadHddModules();
  // hddMakeFilesystem must report at least the 128 asked for, and the new partition joins the
  // system partitions in the list.
  ASSERT_GE(hddMakeFilesystem(128, "+TEST", 0), 128);
  Listing parts = build("hdd0:/");
  ASSERT_GE(parts.count, 2);
  EXPECT_NE(parts.find("__sysconf"), nullptr);
  EXPECT_NE(parts.find("__common"), nullptr);
  EXPECT_NE(parts.find("+TEST"), nullptr);
  EXPECT_STREQ(parts.entries[parts.count - 1].name, "+TEST");  // disk order, unsorted
  // A partition list carries no sizes.
  EXPECT_FALSE(fsState().listingSizesValid);

  char path[kPathBytes];
  // The result 0 is the pfs slot the partition was mounted on, and the path continues on that
  // slot.
  ASSERT_EQ(toDevicePath("hdd0:/+TEST/APPS/", path), 0);
  EXPECT_STREQ(path, "pfs0:/APPS/");
  ASSERT_GE(fioMkdir(path, 0777), 0);
  char file[kPathBytes];
  ASSERT_EQ(toDevicePath("hdd0:/+TEST/APPS/GAME.ELF", file), 0);
  // The file is written through the device path, not the editor, so the listing below sees what
  // the driver stored.
  const int fd = fioOpen(file, FIO_O_WRONLY | FIO_O_CREAT, 0777);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fioWrite(fd, "12345678", 8), 8);
  fioClose(fd);

  Listing inside = build("hdd0:/+TEST/APPS/");
  ASSERT_EQ(inside.names(), (Names{"..", "GAME.ELF"}));
  EXPECT_EQ(inside.entries[1].mcTable.size, 8u);
  EXPECT_EQ(inside.entries[1].mcTable.attr, kAttrPlainFile);
  EXPECT_TRUE(fsState().listingSizesValid);
  EXPECT_TRUE(fsState().listingTimesValid);
  EXPECT_EQ(build("hdd0:/+TEST/").names(), (Names{"..", "APPS"}));
  EXPECT_EQ(build("hdd0:/NO-SUCH/").names(), (Names{".."}));
}

// Without elflist.txt host:/ lists the folder itself; with it, the file's lines become the entries
// in line order, APPS/X.ELF as a file and APPS as a folder, and a last line with no newline is
// dropped.
TEST_F(ConsoleListings, HostListsItsFolderOrItsElflist) {
  writeHostFile(root + "/host/BOOT.ELF", "elf!");
  writeHostFile(root + "/host/APPS/X.ELF", "x");
  const time_t when = 1500000000;
  setHostTime(root + "/host/BOOT.ELF", when);
  Listing l = build("host:/");
  ASSERT_EQ(l.names(), (Names{"..", "APPS", "BOOT.ELF"}));
  EXPECT_FALSE(fsState().hostElflist);
  EXPECT_EQ(l.find("BOOT.ELF")->mcTable.size, 4u);
  EXPECT_EQ(timeOf(l.find("BOOT.ELF")->mcTable.modified), consoleTime(when));
  EXPECT_EQ(build("host:/APPS/").names(), (Names{"..", "X.ELF"}));

  // SortMode 0 keeps the elflist's line order.
  fsState().SortMode = 0;
  writeHostFile(root + "/host/elflist.txt", "APPS/X.ELF\nAPPS\n");
  l = build("host:/");
  EXPECT_TRUE(fsState().hostElflist);
  EXPECT_EQ(l.names(), (Names{"..", "APPS/X.ELF", "APPS"}));
  EXPECT_EQ(l.entries[1].mcTable.attr, kAttrPlainFile);
  EXPECT_EQ(l.entries[2].mcTable.attr, kAttrPlainFolder);
  writeHostFile(root + "/host/elflist.txt", "APPS/X.ELF\nAPPS");
  EXPECT_EQ(build("host:/").names(), (Names{"..", "APPS/X.ELF"}));
}

namespace {

// Raw bytes expected at the start of the save's title, compared byte for byte.
const char kRezTitle[] = "\x82\x71\x82\x85\x82\x9a";
// VARROW_SHARED_DIR comes from the build; the test that uses the image skips when the file is
// absent.
const std::string kCardFixture = std::string(VARROW_SHARED_DIR) + "/fixtures/mc01.ps2";

// Same eight-byte layout as consoleTime, but built from calendar fields as given, with no
// time-zone conversion.
std::array<uint8_t, 8> cardTime(int year, int month, int day, int hour, int minute, int second) {
  return {0, static_cast<uint8_t>(second), static_cast<uint8_t>(minute), static_cast<uint8_t>(hour),
          static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint8_t>(year),
          static_cast<uint8_t>(year >> 8)};
}

}  // namespace

// Opens a console whose card 0 is the fixture image; ShowMode 2 makes the listing read titles,
// which are compared as raw bytes.
TEST(CardListings, RealCardListsItsSavesWithTitlesTimesAndAttributes) {
  if (!std::ifstream(kCardFixture)) GTEST_SKIP() << "../shared/fixtures absent: mc01.ps2";
  ASSERT_NE(openTempConsole(kCardFixture), "");
  fsState().ShowMode = 2;  // titles
  fsState().SortMode = 1;
  Listing l = build("mc0:/");
  ASSERT_EQ(l.names(), (Names{"..", "BEDATA-SYSTEM", "BESCES-50501REZ"}));
  const DirEntry* rez = l.find("BESCES-50501REZ");
  EXPECT_EQ(std::string(rez->title, 6), kRezTitle);
  // Attributes are compared as whole stored values, not single bits.
  EXPECT_EQ(rez->mcTable.attr, 0x8427);
  EXPECT_EQ(timeOf(rez->mcTable.created), cardTime(2018, 4, 21, 23, 53, 7));
  EXPECT_EQ(timeOf(rez->mcTable.modified), cardTime(2018, 4, 21, 23, 53, 9));
  EXPECT_STREQ(rez->mcTable.entryName, "BESCES-50501REZ");
  EXPECT_EQ(l.find("BEDATA-SYSTEM")->mcTable.attr, 0xA027);
  EXPECT_EQ(std::string(l.find("BEDATA-SYSTEM")->title, 4), "\x82\x78\x82\x8f");  // "Yo"
  EXPECT_TRUE(fsState().listingSizesValid);
  EXPECT_TRUE(fsState().listingTimesValid);

  fsState().SortMode = 0;
  fsState().ShowMode = 1;
  // The count of 4 is ".." and three files; their sizes come from the card's own records.
  Listing save = build("mc0:/BESCES-50501REZ/");
  ASSERT_EQ(save.count, 4);
  EXPECT_EQ(save.find("icon.sys")->mcTable.size, 964u);
  EXPECT_EQ(save.find("rez.ico")->mcTable.size, 46360u);
  EXPECT_EQ(save.find("BESCES-50501REZ")->mcTable.size, 3072u);
  EXPECT_EQ(save.find("rez.ico")->mcTable.attr, 0x8497);

  // Timestamp sort: the later modification first, names between equal times.
  fsState().SortMode = 3;
  EXPECT_EQ(build("mc0:/BESCES-50501REZ/").names(), (Names{"..", "BESCES-50501REZ", "rez.ico", "icon.sys"}));
  // An empty slot lists nothing.
  EXPECT_EQ(build("mc1:/").names(), (Names{".."}));
}

// Starting from an empty console card, 2048 files are created in one folder, and every create must
// succeed.
TEST(CardListings, CardFolderListsEverythingUpToTheLimit) {
  ASSERT_NE(openTempConsole(), "");
  ASSERT_GE(fioMkdir("mc0:/FULL", 0777), 0);
  // A folder's table holds "." and ".." and the entries: 2046 records in all.
  for (int i = 0; i < 2048; i++) {
    char path[64];
    std::snprintf(path, sizeof path, "mc0:/FULL/F%04d", i);
    const int fd = fioOpen(path, FIO_O_WRONLY | FIO_O_CREAT, 0777);
    ASSERT_GE(fd, 0) << i;
    fioClose(fd);
  }
  fsState().SortMode = 0;
  Listing l = build("mc0:/FULL/");
  // ".." plus 2044 names, which is the 2046 records less "." and ".."; with SortMode 0 the first
  // name is F0000.
  EXPECT_EQ(l.count, 1 + 2044);
  EXPECT_STREQ(l.entries[1].name, "F0000");
}

TEST(CardListings, MountedVirtualCardListsItsFolders) {
  const std::string root = openTempConsole();
  ASSERT_NE(root, "");
  // The new console's formatted card 1 serves as a card image on the USB stick.
  ASSERT_TRUE(copyHostFile(root + "/mc1.ps2", root + "/mass/cards/blank.ps2"));
  loadUsbMass();
  loadVmcDriver();
  char image[kPathBytes];
  toDevicePath("mass:/cards/blank.ps2", image);
  ASSERT_GE(fioMount("vmc1:", image, 0), 0) << image;
  // The file layer's record of unit 1 is set by hand after fioMount; detachAllMounts below clears
  // it.
  fsState().vmcUnits[1] = {1, -1};
  ASSERT_GE(fioMkdir("vmc1:/SAVE", 0777), 0);
  int fd = fioOpen("vmc1:/SAVE/DATA.BIN", FIO_O_WRONLY | FIO_O_CREAT, 0777);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fioWrite(fd, "0123456789", 10), 10);
  fioClose(fd);

  // Mode 0 lists host: and the mounted vmc1: before MISC.
  EXPECT_EQ(build("", "*", 0).names(),
            (Names{"mc0:", "mc1:", "hdd0:", "cdfs:", "mass:", "host:", "vmc1:", "MISC"}));
  Listing l = build("vmc1:/");
  ASSERT_EQ(l.names(), (Names{"..", "SAVE"}));
  // Virtual card entries are checked by their folder and file bits, not whole values.
  EXPECT_TRUE(l.entries[1].mcTable.attr & kAttrFolder);
  Listing inside = build("vmc1:/SAVE/");
  ASSERT_EQ(inside.names(), (Names{"..", "DATA.BIN"}));
  EXPECT_EQ(inside.entries[1].mcTable.size, 10u);
  EXPECT_TRUE(inside.entries[1].mcTable.attr & kAttrFile);

  char path[kPathBytes] = "vmc1:/SAVE/DATA.BIN";
  EXPECT_EQ(fsRemove(path), 0);
  EXPECT_EQ(build("vmc1:/SAVE/").names(), (Names{".."}));
  detachAllMounts();
  EXPECT_EQ(fsState().vmcUnits[1].mounted, 0);
  // Once detached, the device no longer opens its root.
  EXPECT_LT(fioDopen("vmc1:/"), 0);
}
