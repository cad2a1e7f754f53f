// The browser's listing: device roots per mode, the internal-commands folder,
// the extension filter, titles, sorting, the partition list, virtual cards and
// the host's elflist.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "core/clock.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "support/fs_memory_device.h"

namespace {

using Names = std::vector<std::string>;

// Room for kMaxListing entries is made up front; count is buildListing's return value and bounds
// names().
struct Listing {
  std::vector<DirEntry> entries = std::vector<DirEntry>(kMaxListing);
  int count = 0;
  Names names() const {
    Names out;
    for (int i = 0; i < count; i++) out.push_back(entries[i].name);
    return out;
  }
};

Listing build(const char* path, const char* filter, int mode) {
  Listing l;
  l.count = buildListing(path, filter, l.entries.data(), mode);
  return l;
}

}  // namespace

// The default language is installed first because the MISC command names come from it.
class Listings : public ::testing::Test {
 protected:
  void SetUp() override {
    installDefaultLanguage();
  }
};

// The modes differ only in whether mass:, host: and MISC follow the cards, hard disk and disc.
TEST_F(Listings, RootListsTheDevicesOfEachMode) {
  struct Case {
    int mode;
    Names names;
  } cases[] = {
      {0, {"mc0:", "mc1:", "hdd0:", "cdfs:", "mass:", "host:", "MISC"}},
      {1, {"mc0:", "mc1:", "hdd0:", "cdfs:", "mass:", "MISC"}},
      {2, {"mc0:", "mc1:", "hdd0:", "cdfs:"}},
      {5, {"mc0:", "mc1:", "hdd0:", "cdfs:"}},
      {7, {"mc0:", "mc1:", "hdd0:", "cdfs:", "mass:"}},
      {10, {"mc0:", "mc1:", "hdd0:", "cdfs:", "mass:", "host:"}},
      {11, {"mc0:", "mc1:", "hdd0:", "cdfs:"}},
  };
  for (const Case& c : cases) {
    // freeSpaceShown is set before every build, so each root listing is seen to clear it.
    fsState().freeSpaceShown = true;
    Listing l = build("", "*", c.mode);
    EXPECT_EQ(l.names(), c.names) << "mode " << c.mode;
    // Every root entry, MISC included, has exactly kAttrFolder.
    for (int i = 0; i < l.count; i++) EXPECT_EQ(l.entries[i].mcTable.attr, kAttrFolder);
    EXPECT_FALSE(fsState().freeSpaceShown);
  }
}

// Probe state is set by hand: units 3 and 7 answer and unit 0 does not, so mode 0 lists mass3: and
// mass7: in place of mass:; once unit 0 is set, mode 10 lists mass: as well, ends with vmc1: and
// has no MISC.
TEST_F(Listings, RootShowsAnsweringUsbUnitsAndMountedVirtualCards) {
  fsState().massFoundAny = true;
  coreState().massUnitCount = 10;
  fsState().massLastProbeMs = clockNow();  // probed just now: no new probe
  fsState().massUnits[3] = '3';
  fsState().massUnits[7] = '7';
  fsState().vmcUnits[1].mounted = 1;
  EXPECT_EQ(build("", "*", 0).names(),
            (Names{"mc0:", "mc1:", "hdd0:", "cdfs:", "mass3:", "mass7:", "host:", "vmc1:", "MISC"}));
  fsState().massUnits[0] = '0';
  EXPECT_EQ(build("", "*", 10).names(),
            (Names{"mc0:", "mc1:", "hdd0:", "cdfs:", "mass:", "mass3:", "mass7:", "host:", "vmc1:"}));
}

// The commands come in a fixed order, and mode 0 leaves out only the second, FileBrowser.
TEST_F(Listings, MiscFolderListsTheCommandsInTheCurrentLanguage) {
  fsState().SortMode = 0;
  const Names all = {"..", "FileBrowser", "PS2Browser", "PS2Disc", "PS2Net", "PS2PowerOff", "HddManager",
                     "TextEditor", "JpgViewer", "Configure", "Load CNF--", "Load CNF++", "Set CNF_Path",
                     "Load CNF", "ShowFont", "Debug Info", "About VRW", "OSDSYS"};
  Listing l = build("MISC/", "elf", 1);  // the filter never hides a command
  EXPECT_EQ(l.names(), all);
  EXPECT_EQ(l.entries[0].mcTable.attr, kAttrFolder);
  // ".." is the only folder, and every command is a file entry.
  for (int i = 1; i < l.count; i++) EXPECT_EQ(l.entries[i].mcTable.attr, kAttrFile);
  Names withoutBrowser = all;
  withoutBrowser.erase(withoutBrowser.begin() + 1);
  EXPECT_EQ(build("MISC/", "*", 0).names(), withoutBrowser);
}

class DeviceListings : public Listings {
 protected:
  void SetUp() override {
    Listings::SetUp();
    // Drivers load once; the memory devices stand in for them afterwards.
    loadHddModules();
    loadHostClient();
    // installMemoryDevice returns a shared handle that tests fill with addFolder and addFile; here
    // it answers for the vmc0: paths.
    vmc = installMemoryDevice("vmc");
  }
  std::shared_ptr<MemoryDevice> vmc;
};

TEST_F(DeviceListings, VirtualCardEntriesCarryTheCardAttributes) {
  vmc->addFolder("/SAVE", 0x8427);
  vmc->addFile("/SAVE/icon.sys", std::string(964, 'i'), 0x8497);
  vmc->addFile("/SAVE/hidden", "abc", 0xA497);
  vmc->addFile("/SAVE/odd", "x", 0x0400);  // neither folder nor file: skipped
  // Bytes 6 and 7 of mtime hold the year, low byte first: 0xE2 | 0x07 << 8 = 0x07E2 = 2018, as the
  // check below reads it back.
  vmc->nodes["/SAVE/icon.sys"].stat.mtime[6] = 0xE2;
  vmc->nodes["/SAVE/icon.sys"].stat.mtime[7] = 0x07;  // 2018
  fsState().SortMode = 0;
  // SortMode 0 keeps the device's name order, and the attribute of hidden comes through unchanged.
  Listing l = build("vmc0:/SAVE/", "*", 0);
  ASSERT_EQ(l.names(), (Names{"..", "hidden", "icon.sys"}));
  EXPECT_EQ(l.entries[1].mcTable.attr, 0xA497);
  EXPECT_EQ(l.entries[1].mcTable.size, 3u);
  EXPECT_EQ(l.entries[2].mcTable.size, 964u);
  EXPECT_EQ(l.entries[2].mcTable.modified[6] | l.entries[2].mcTable.modified[7] << 8, 2018);
  EXPECT_STREQ(l.entries[2].mcTable.entryName, "icon.sys");
  EXPECT_TRUE(fsState().listingSizesValid);
  EXPECT_TRUE(fsState().listingTimesValid);
}

TEST_F(DeviceListings, FilterKeepsFoldersAndMatchingFilesInTheirOrder) {
  for (const char* f : {"/README", "/X.ELF", "/y.elf", "/notes.txt", "/Z.ELF.bak", "/a."}) vmc->addFile(f, "", 0x8497);
  vmc->addFolder("/APPS", 0x8427);
  fsState().SortMode = 0;
  // The "elf" filter keeps X.ELF and y.elf in either case but drops README, Z.ELF.bak and "a.",
  // while folders always stay; an empty filter in mode 9 keeps only folders, and "*" keeps all 8.
  EXPECT_EQ(build("vmc0:/", "elf", 1).names(), (Names{"..", "APPS", "X.ELF", "y.elf"}));
  EXPECT_EQ(build("vmc0:/", "", 9).names(), (Names{"..", "APPS"}));
  EXPECT_EQ(build("vmc0:/", "*", 8).count, 8);
  fsState().SortMode = 1;
  // With SortMode 1 folders come first, then the files ending in ELF, then the rest, each group in
  // case-insensitive name order.
  EXPECT_EQ(build("vmc0:/", "*", 8).names(),
            (Names{"..", "APPS", "X.ELF", "y.elf", "a.", "notes.txt", "README", "Z.ELF.bak"}));
}

TEST_F(DeviceListings, TitlesAreReadForTitleViewAndTitleSort) {
  std::string icon(964, '\0');
  // icon.sys is 964 zero bytes with the title placed at offset 0xC0.
  icon.replace(0xC0, 5, "Title");
  vmc->addFolder("/BESAVE", 0x8427);
  vmc->addFile("/BESAVE/icon.sys", icon, 0x8497);
  vmc->addFolder("/OTHER", 0x8427);
  // Titles are read only in title view, so before ShowMode 2 the entry's title is empty.
  EXPECT_STREQ(build("vmc0:/", "*", 0).entries[1].title, "");
  fsState().ShowMode = 2;
  Listing l = build("vmc0:/", "*", 0);
  EXPECT_STREQ(l.entries[1].name, "BESAVE");
  EXPECT_STREQ(l.entries[1].title, "Title");
  // A folder without icon.sys gets an empty title.
  EXPECT_STREQ(l.entries[2].title, "");
}

TEST_F(DeviceListings, PartitionListKeepsTheDiskOrderAndIsNotSorted) {
  auto hdd = installMemoryDevice("hdd");
  auto pfs = installMemoryDevice("pfs");
  // Every partition gets 0x0100 except PP.X, which gets a different value and is left out of the
  // list below.
  for (const char* name : {"/__net", "/__system", "/__sysconf", "/__common", "/+OPL", "/PP.X"})
    hdd->addFolder(name, std::strcmp(name, "/PP.X") == 0 ? 0x1337 : 0x0100);
  // The memory device answers in name order; the list follows it.
  fsState().freeSpaceShown = true;
  Listing l = build("hdd0:/", "*", 0);
  EXPECT_EQ(l.names(), (Names{"..", "+OPL", "__common", "__net", "__sysconf", "__system"}));
  EXPECT_EQ(l.entries[1].mcTable.attr, kAttrPlainFolder);
  // A partition listing clears freeSpaceShown and reports no sizes.
  EXPECT_FALSE(fsState().freeSpaceShown);
  EXPECT_FALSE(fsState().listingSizesValid);
}

// Host contents for the host tests: a file at the top, a folder, and a file inside it; SortMode 0
// keeps the answer order.
class HostListings : public DeviceListings {
 protected:
  void SetUp() override {
    DeviceListings::SetUp();
    host = installMemoryDevice("host");
    host->addFile("/BOOT.ELF", "elf");
    host->addFolder("/APPS");
    host->addFile("/APPS/X.ELF", "elf");
    fsState().SortMode = 0;
  }
  std::shared_ptr<MemoryDevice> host;
};

TEST_F(HostListings, WithoutAnElflistTheHostFolderIsListed) {
  Listing l = build("host:/", "*", 0);
  EXPECT_FALSE(fsState().hostElflist);
  EXPECT_EQ(l.names(), (Names{"..", "APPS", "BOOT.ELF"}));
  // BOOT.ELF's size is the 3 bytes of "elf".
  EXPECT_EQ(l.entries[2].mcTable.size, 3u);
  EXPECT_EQ(build("host:/APPS/", "*", 0).names(), (Names{"..", "X.ELF"}));
}

// Lines may end in LF or CRLF; a last line with no newline is dropped, a backslash becomes '/', a
// missing name is left out while an empty line gives an empty entry, and an empty file lists only
// "..".
TEST_F(HostListings, ElflistLinesNameFilesAndFoldersAndTheLastAcceptedIsDropped) {
  struct Case {
    std::string text;
    Names names;
  } cases[] = {
      {"BOOT.ELF\nAPPS\n", {"..", "BOOT.ELF", "APPS"}},
      {"BOOT.ELF\r\nAPPS\r\n", {"..", "BOOT.ELF", "APPS"}},
      {"BOOT.ELF\nAPPS", {"..", "BOOT.ELF"}},
      {"APPS\\X.ELF\nMISSING.ELF\n\nAPPS\n", {"..", "APPS/X.ELF", "", "APPS"}},
      {"", {".."}},
  };
  for (const Case& c : cases) {
    // Each case writes its text to elflist.txt under the same path before the build.
    host->addFile("/elflist.txt", c.text);
    Listing l = build("host:/", "*", 0);
    EXPECT_TRUE(fsState().hostElflist);
    EXPECT_EQ(l.names(), c.names) << c.text;
    // Whatever the file holds, the host flag is set and sizes are marked invalid.
    EXPECT_FALSE(fsState().listingSizesValid);
  }
  host->addFile("/elflist.txt", "BOOT.ELF\nAPPS\n");
  Listing l = build("host:/", "*", 0);
  EXPECT_EQ(l.entries[1].mcTable.attr, kAttrPlainFile);
  EXPECT_EQ(l.entries[2].mcTable.attr, kAttrPlainFolder);
  // Deeper folders are listed as folders even with the list present.
  EXPECT_EQ(build("host:/APPS/", "*", 0).names(), (Names{"..", "X.ELF"}));
}
