// The settings menus' rules: cursor movement with its wrap, the item lines in
// their formats (empty values as words, switches as ON/OFF), the hints with
// swapped buttons; the network file's reading and the address check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/ipconfig.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/settings.h"
#include "menus/config_menu.h"

namespace {

using Move = int (*)(int, MenuKey);

// Which move function to call, the starting item, the key pressed and the item expected
// afterwards.
struct MoveCase {
  const char* menu;
  Move move;
  int from;
  MenuKey key;
  int to;
};

// Config items run from 0 to 18 and Up and Down wrap at the ends. Left goes to 0 from 5 and 16,
// but from 17 it goes to 12. Right at 18 stays there, and Ok never moves the cursor. Startup runs
// from 1 to 15, so Up from 1 wraps to 15. Screen runs from 0 to 35 with a jump between 2 (or 5)
// and 24. Skin runs from 1 to 7.
const MoveCase kMoves[] = {
    {"config", configMenuMove, 0, MenuKey::Up, 18},     {"config", configMenuMove, 18, MenuKey::Down, 0},
    {"config", configMenuMove, 5, MenuKey::Left, 0},    {"config", configMenuMove, 16, MenuKey::Left, 0},
    {"config", configMenuMove, 17, MenuKey::Left, 12},  {"config", configMenuMove, 3, MenuKey::Right, 12},
    {"config", configMenuMove, 13, MenuKey::Right, 17}, {"config", configMenuMove, 18, MenuKey::Right, 18},
    {"config", configMenuMove, 4, MenuKey::Ok, 4},      {"startup", startupMenuMove, 1, MenuKey::Up, 15},
    {"startup", startupMenuMove, 15, MenuKey::Down, 1}, {"startup", startupMenuMove, 7, MenuKey::Left, 15},
    {"startup", startupMenuMove, 15, MenuKey::Right, 1}, {"startup", startupMenuMove, 3, MenuKey::Right, 15},
    {"screen", screenMenuMove, 0, MenuKey::Up, 35},     {"screen", screenMenuMove, 24, MenuKey::Up, 2},
    {"screen", screenMenuMove, 5, MenuKey::Down, 24},   {"screen", screenMenuMove, 22, MenuKey::Down, 23},
    {"screen", screenMenuMove, 35, MenuKey::Down, 0},   {"screen", screenMenuMove, 1, MenuKey::Left, 1},
    {"screen", screenMenuMove, 4, MenuKey::Left, 1},    {"screen", screenMenuMove, 24, MenuKey::Left, 21},
    {"screen", screenMenuMove, 26, MenuKey::Left, 24},  {"screen", screenMenuMove, 30, MenuKey::Left, 27},
    {"screen", screenMenuMove, 31, MenuKey::Left, 28},  {"screen", screenMenuMove, 35, MenuKey::Left, 32},
    {"screen", screenMenuMove, 20, MenuKey::Right, 23}, {"screen", screenMenuMove, 22, MenuKey::Right, 24},
    {"screen", screenMenuMove, 26, MenuKey::Right, 27}, {"screen", screenMenuMove, 29, MenuKey::Right, 31},
    {"screen", screenMenuMove, 33, MenuKey::Right, 34}, {"screen", screenMenuMove, 35, MenuKey::Right, 34},
    {"skin", skinMenuMove, 1, MenuKey::Up, 7},          {"skin", skinMenuMove, 7, MenuKey::Down, 1},
    {"skin", skinMenuMove, 1, MenuKey::Left, 7},        {"skin", skinMenuMove, 4, MenuKey::Left, 1},
    {"skin", skinMenuMove, 7, MenuKey::Right, 1},       {"skin", skinMenuMove, 2, MenuKey::Right, 7},
};

TEST(ConfigMenus, CursorMovesAndWraps) {
  for (const MoveCase& c : kMoves)
    EXPECT_EQ(c.move(c.from, c.key), c.to) << c.menu << " from " << c.from << " key " << int(c.key);
}

// 0x1000 gives Triangle whatever the swap is. Only the 0x2000 and 0x4000 meanings trade places.
TEST(ConfigMenus, OkAndCancelFollowTheSwap) {
  EXPECT_EQ(menuKeyOf(0x2000, 0), MenuKey::Ok);      // Circle
  EXPECT_EQ(menuKeyOf(0x4000, 0), MenuKey::Cancel);  // Cross
  EXPECT_EQ(menuKeyOf(0x2000, 1), MenuKey::Cancel);
  EXPECT_EQ(menuKeyOf(0x4000, 1), MenuKey::Ok);
  EXPECT_EQ(menuKeyOf(0x1000, 1), MenuKey::Triangle);
}

// Each helper writes one menu line into buf and returns a copy of it.
class MenuLines : public ::testing::Test {
 protected:
  void SetUp() override {
    installDefaultLanguage();
  }
  std::string config(int item) {
    configMenuLine(item, buf);
    return buf;
  }
  std::string startup(int item) {
    startupMenuLine(item, buf);
    return buf;
  }
  char buf[kMenuLineSize];
};

// An empty launch path shows nothing after the colon, an empty file setting shows DEFAULT or NONE,
// and a switch shows ON or OFF. Item 13 reads ON from the default Menu_Hide_Paths of 1. The
// pad-mapping line follows GUI_Swap_Keys, which this test leaves at 1.
TEST_F(MenuLines, LinesUseTheirFormatsAndWords) {
  std::strcpy(settings().LK_Path[SLOT_R3], "mc:/APPS/X.ELF");
  settings().Menu_Show_Titles = 0;
  settings().Menu_Pages = 3;
  std::strcpy(settings().LANG_FILE, "mass:/DE.LNG");
  struct LineCase {
    bool startupMenu;
    int item;
    const char* text;
  } cases[] = {
      {false, 0, "  Default: "},
      {false, 1, "  \xff" "0     : MISC/FileBrowser"},
      {false, 10, "  R3     : mc:/APPS/X.ELF"},
      {false, 11, "  START  : "},
      {false, 12, "  Show launch titles: OFF"},
      {false, 13, "  Hide full ELF paths: ON"},
      {false, 14, "  Screen Settings..."},
      {false, 16, "  Network Settings..."},
      {false, 18, "  Cancel"},
      {true, 1, "  Number of CNF's: 3"},
      {true, 2, "  Pad mapping: \xff" "0:OK \xff" "1:CANCEL"},
      {true, 3, "  USBD IRX: DEFAULT"},
      {true, 6, "  USB Keyboard Used: ON"},
      {true, 9, "  CNF Path override: NONE"},
      {true, 11, "  Language File: mass:/DE.LNG"},
      {true, 12, "  Font File: DEFAULT"},
      {true, 13, "  ESR elf: "},
      {true, 15, "  RETURN"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(c.startupMenu ? startup(c.item) : config(c.item), c.text) << c.item;
  settings().GUI_Swap_Keys = 1;
  EXPECT_EQ(startup(2), "  Pad mapping: \xff" "1:OK \xff" "0:CANCEL");
}

// With the swap set, the first two markers trade actions: Browse takes the one Clear had and Clear
// takes Browse's. The Return marker never changes.
TEST_F(MenuLines, HintsPutTheOkButtonFirstAndSwapIt) {
  struct HintCase {
    int menu;  // 0 config, 1 startup, 2 screen
    int item;
    int swapped;
    const char* text;
  } cases[] = {
      {0, 3, 0, "\xff" "0:Browse \xff" "1:Clear \xff" "2:Edit Title \xff" "3:Return"},
      {0, 3, 1, "\xff" "1:Browse \xff" "0:Clear \xff" "2:Edit Title \xff" "3:Return"},
      {0, 12, 0, "\xff" "0:Change \xff" "3:Return"},
      {0, 17, 1, "\xff" "1:OK \xff" "3:Return"},
      {1, 1, 0, "\xff" "0:Add \xff" "1:Subtract \xff" "3:Return"},
      {1, 2, 1, "\xff" "1:Change \xff" "3:Return"},
      {1, 11, 0, "\xff" "0:Browse \xff" "1:Clear \xff" "3:Return"},
      {1, 15, 0, "\xff" "0:OK \xff" "3:Return"},
      {2, 7, 0, "\xff" "0:Add \xff" "1:Subtract \xff" "3:Return"},
      {2, 24, 0, "\xff" "0:Change \xff" "3:Return"},
      {2, 31, 1, "\xff" "1:Edit \xff" "0:Clear \xff" "3:Return"},
      {2, 35, 0, "\xff" "0:OK \xff" "3:Return"},
  };
  char out[kMenuLineSize];
  for (const HintCase& c : cases) {
    if (c.menu == 0) configMenuHint(c.item, out, c.swapped);
    if (c.menu == 1) startupMenuHint(c.item, out, c.swapped);
    if (c.menu == 2) screenMenuHint(c.item, out, c.swapped);
    EXPECT_STREQ(out, c.text) << c.menu << " " << c.item;
  }
}

// The width is (640 - 27 - 64) / 8 = 68 with integer division. A centre is 27 + (n + 1) * width,
// so column 0 is at 95 and column 7 at 571.
TEST(ConfigMenus, ColourGridColumns) {
  EXPECT_EQ(colourColumnWidth(640), (640 - 27 - 64) / 8);
  EXPECT_EQ(colourColumnCentre(0, 640), 27 + 68);
  EXPECT_EQ(colourColumnCentre(7, 640), 27 + 8 * 68);
}

// Only a card prefix at the very start loses its unit digit. An "mc1" later in the path is left
// alone.
TEST(ConfigMenus, AnyCardPathDropsTheCardNumber) {
  char path[64] = "mc1:/APPS/X.ELF";
  anyCardPath(path);
  EXPECT_STREQ(path, "mc:/APPS/X.ELF");
  std::strcpy(path, "mass:/mc1.ELF");
  anyCardPath(path);
  EXPECT_STREQ(path, "mass:/mc1.ELF");
}

struct IpCase {
  const char* name;
  std::string bytes;
  const char* ip;
  const char* mask;
  const char* gateway;
};

// Space, CR and LF each end one field, so two spaces make an empty netmask and push the mask into
// the gateway. A field longer than 15 bytes is cut to 15. The last field needs no line end.
// ipAddress is set to "x" first so that a missing write shows up.
TEST(IpConfigFile, AddressesAreTakenAtEachSeparator) {
  const IpCase cases[] = {
      {"single spaces, LF CR", "192.168.0.10 255.255.255.0 192.168.0.1\n\r", "192.168.0.10", "255.255.255.0",
       "192.168.0.1"},
      {"CR LF and LF", "10.0.0.2\r10.0.0.3\n10.0.0.4\r\n", "10.0.0.2", "10.0.0.3", "10.0.0.4"},
      {"two spaces", "10.0.0.2  255.0.0.0 10.0.0.1", "10.0.0.2", "", "255.0.0.0"},
      {"long address cut", "1234567890123456789 1.1.1.1 2.2.2.2", "123456789012345", "1.1.1.1", "2.2.2.2"},
      {"no ending", "1.2.3.4 5.6.7.8 9.10.11.12", "1.2.3.4", "5.6.7.8", "9.10.11.12"},
  };
  // The addresses are the console's own: they are given back for the tests that follow.
  const std::string kept[3] = {coreState().ipAddress, coreState().ipNetmask, coreState().ipGateway};
  for (const IpCase& c : cases) {
    std::strcpy(coreState().ipAddress, "x");
    takeIpAddresses(c.bytes.data(), int(c.bytes.size()));
    EXPECT_STREQ(coreState().ipAddress, c.ip) << c.name;
    EXPECT_STREQ(coreState().ipNetmask, c.mask) << c.name;
    EXPECT_STREQ(coreState().ipGateway, c.gateway) << c.name;
  }
  // The address checked is the one from the last case, which shows an empty buffer keeps what was
  // there.
  takeIpAddresses("", 0);  // an empty file changes nothing
  EXPECT_STREQ(coreState().ipAddress, "1.2.3.4");
  std::strcpy(coreState().ipAddress, kept[0].c_str());
  std::strcpy(coreState().ipNetmask, kept[1].c_str());
  std::strcpy(coreState().ipGateway, kept[2].c_str());
}

// A valid address has exactly four decimal parts, each from 0 to 255 with at most three digits, no
// empty part and nothing after it. parseIp sets the parts that are missing to 0.
TEST(IpConfigFile, OnlyFourNumbersUpTo255AreAnAddress) {
  for (const char* good : {"0.0.0.0", "192.168.0.10", "255.255.255.255"}) EXPECT_TRUE(isDottedQuad(good)) << good;
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1..2.3", "a.b.c.d", "1.2.3.4 ", "1.2.3.0004"})
    EXPECT_FALSE(isDottedQuad(bad)) << bad;
  int o[4];
  parseIp("10.20", o);
  EXPECT_EQ(o[0], 10);
  EXPECT_EQ(o[1], 20);
  EXPECT_EQ(o[2], 0);
  EXPECT_EQ(o[3], 0);
}

// With no network file the addresses are kept.
TEST(IpConfigFile, NoFileKeepsTheDefaultsAndTheirArgumentBlock) {
  installDefaultLanguage();
  std::strcpy(coreState().ipAddress, "192.168.0.10");
  std::strcpy(coreState().ipNetmask, "255.255.255.0");
  std::strcpy(coreState().ipGateway, "192.168.0.1");
  loadIpConfig();
  EXPECT_STREQ(coreState().ipAddress, "192.168.0.10");
  // The argument block is the three addresses, each ending in a NUL: 13 + 14 + 12 = 39 bytes. In
  // the status text each address is left-aligned in 15 characters, and the first two are followed
  // by one more space.
  EXPECT_EQ(coreState().netArgLength, 39);
  EXPECT_EQ(std::string(coreState().netArgBlock, 39), std::string("192.168.0.10\0" "255.255.255.0\0" "192.168.0.1\0", 39));
  EXPECT_STREQ(coreState().netStatusText, "Net Config:  192.168.0.10    255.255.255.0   192.168.0.1    ");
}

}  // namespace
