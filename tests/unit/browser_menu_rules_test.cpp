// Which file-menu items are offered where.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "browser/file_menu.h"

namespace {

// Checks fileMenuEnabled, which turns each of the kFileMenuItems file-menu items on or off for a
// place. A place is the current folder, the entry under the cursor, a mark count, a count and
// source folder that the paste items depend on, and two host flags. enabledItems writes the result
// as a string of '1' and '0' in item order, so each case is one comparison.
DirEntry entryOf(const char* name, unsigned attr) {
  DirEntry e{};
  std::strcpy(e.name, name);
  e.mcTable.attr = uint16_t(attr);
  return e;
}

// The string follows the order of the items in the column comment below, one character per item.
std::string enabledItems(const FileMenuPlace& place) {
  bool enabled[kFileMenuItems];
  fileMenuEnabled(place, enabled);
  std::string s;
  for (bool b : enabled) s += b ? '1' : '0';
  return s;
}

}  // namespace

TEST(FileMenuRules, PlacesAndEntries) {
  const DirEntry file = entryOf("GAME.ELF", kAttrPlainFile);
  const DirEntry folder = entryOf("SAVE", kAttrPlainFolder);
  const DirEntry parent = entryOf("..", kAttrFolder);
  const DirEntry device = entryOf("mc0:", kAttrFolder);
  struct Case {
    const char* what;
    FileMenuPlace place;
    const char* items;  // Copy Cut Paste mcP psuP Del Ren NewDir Icon vmc0 vmc1 Size
  } cases[] = {
      {"usb file", {"mass:/APPS/", &file, 0, 0, "", false, false}, "110001111111"},
      {"usb folder", {"mass:/APPS/", &folder, 0, 0, "", false, false}, "110001111001"},
      {"card file", {"mc0:/SAVE/", &file, 0, 0, "", false, false}, "110001111001"},
      {"parent row", {"mass:/APPS/", &parent, 0, 0, "", false, false}, "000000011000"},
      {"marked", {"mass:/APPS/", &file, 2, 0, "", false, false}, "110001011111"},
      {"device root", {"", &device, 0, 0, "", false, false}, "000000000000"},
      {"partition list", {"hdd0:/", &folder, 0, 0, "", false, false}, "000000000000"},
      {"disc", {"cdfs:/", &file, 0, 0, "", false, false}, "100000000111"},
      {"host read-only", {"host:/", &file, 0, 0, "", false, false}, "100000000111"},
      {"host writable", {"host:/", &file, 0, 0, "", true, false}, "110001111111"},
      {"host elflist", {"host:/", &file, 0, 0, "", true, true}, "100000000111"},
      {"card from usb", {"mc0:/", &folder, 0, 1, "mass:/", false, false}, "111111111001"},
      {"card from card", {"mc0:/", &folder, 0, 1, "mc1:/", false, false}, "111001111001"},
      {"usb from vmc", {"mass:/", &file, 0, 1, "vmc0:/", false, false}, "111111111111"},
      {"usb from usb", {"mass:/", &file, 0, 1, "mass:/X/", false, false}, "111001111111"},
  };
  // Paste is on only when the fourth field is nonzero, and mcP and psuP only with a USB or
  // virtual-card source. A marked file loses rename, and a folder or a card file loses vmc0 and
  // vmc1. The disc and a read-only or elflist host keep only Copy, vmc0, vmc1 and Size.
  for (const Case& c : cases) EXPECT_EQ(enabledItems(c.place), c.items) << c.what;
}
