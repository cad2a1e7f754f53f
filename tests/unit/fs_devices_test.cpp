// Listings of the real devices of a console root: what each lists is what
// its medium holds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/language.h"
#include "config/settings.h"
#include "fs/listing.h"
#include "fs/paths.h"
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
