/*
 * Checks how the skin settings are read from key and value strings into the shared settings()
 * record, and how they are written back as text. applySkinKey answers 1 when it knows the key and
 * stores the value, and 0 when it does not. writeSkinLines fills a caller's buffer with one "key =
 * value\r\n" line per skin key and returns the text's length. The tests share the settings()
 * state, so the writing test resets it first. The region is set before that reset because the
 * picture position's defaults depend on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "config/skin_keys.h"
#include "core/settings.h"
#include "ui/screen.h"

namespace {

// One colour input and the number the 64-bit colour field must hold after it is read.
struct ColourCase {
  const char* value;
  uint64_t expected;
};

TEST(ConfigSkinKeys, ColoursAreReadAsUpperCaseHexadecimal) {
  // Reading takes leading upper-case hex digits and stops at the first other character. So "12ab"
  // gives 0x12, "FF 00" gives 0xFF, and both "" and "G1" give 0. Sixteen digits fill all 64 bits
  // of the field.
  const ColourCase cases[] = {
      {"80A0B0C0", 0x80A0B0C0}, {"00808080", 0x808080}, {"00a0b0c0", 0},  // stops at the 'a'
      {"12ab", 0x12},           {"", 0},                {"G1", 0},
      {"FF 00", 0xFF},          {"123456789ABCDEF0", 0x123456789ABCDEF0},
  };
  for (const ColourCase& c : cases) {
    // The key is known whatever its value, so the result is 1 even when no digit could be read.
    ASSERT_EQ(applySkinKey("GUI_Col_5_ABGR", c.value), 1);
    // Streaming c.value names the input that failed in the report.
    EXPECT_EQ(settings().GUI_Col_5_ABGR, c.expected) << c.value;
  }
}

// Keys match only by their whole name and exact case. "screen_x" and "Screen_X2" are refused, and
// so is colour 9, because the writer only knows colours 1 to 8.
TEST(ConfigSkinKeys, OnlyTheEighteenKeysAreSkinKeys) {
  EXPECT_EQ(applySkinKey("Screen_X", "700"), 1);
  EXPECT_EQ(settings().Screen_X, 700);
  EXPECT_EQ(applySkinKey("SKIN_Brightness", "101"), 1);  // stored as read
  EXPECT_EQ(settings().SKIN_Brightness, 101);
  EXPECT_EQ(applySkinKey("GUI_SKIN_FILE", "mc0:/S.JPG"), 1);
  EXPECT_STREQ(settings().GUI_SKIN_FILE, "mc0:/S.JPG");
  EXPECT_EQ(applySkinKey("GUI_Col_9_ABGR", "1"), 0);
  EXPECT_EQ(applySkinKey("screen_x", "1"), 0);
  EXPECT_EQ(applySkinKey("Screen_X2", "1"), 0);
  EXPECT_EQ(applySkinKey("Menu_Title", "x"), 0);
  // A refused key leaves the earlier value in place: Screen_X still holds 700.
  EXPECT_EQ(settings().Screen_X, 700);
  // A 2000-character path is accepted but kept to its first 1024 characters.
  EXPECT_EQ(applySkinKey("SKIN_FILE", std::string(2000, 's').c_str()), 1);
  EXPECT_EQ(std::strlen(settings().SKIN_FILE), 1024u);
}

TEST(ConfigSkinKeys, WritesTheEighteenLines) {
  screenSetRegion('A');  // the picture position's defaults follow the region: NTSC here
  resetSettings();
  char buf[kSkinLinesMax];
  int n = writeSkinLines(buf, sizeof buf);
  // n equals strlen of the buffer, so the text is terminated and n does not count the terminator.
  EXPECT_EQ(n, int(std::strlen(buf)));
  EXPECT_STREQ(buf,
               "GUI_Col_1_ABGR = 00808080\r\nGUI_Col_2_ABGR = 00404040\r\nGUI_Col_3_ABGR = 00000060\r\n"
               "GUI_Col_4_ABGR = 00000000\r\nGUI_Col_5_ABGR = 00006060\r\nGUI_Col_6_ABGR = 00006000\r\n"
               "GUI_Col_7_ABGR = 00E0E0E0\r\nGUI_Col_8_ABGR = 00000000\r\nSKIN_FILE = \r\n"
               "GUI_SKIN_FILE = \r\nSKIN_Brightness = 50\r\nTV_mode = 0\r\nScreen_Interlace = 1\r\n"
               "Screen_X = 632\r\nScreen_Y = 50\r\nPopup_Opaque = 0\r\nMenu_Frame = 1\r\nShow_Menu = 1\r\n");
  // Full paths still fit the documented size.
  std::memset(settings().SKIN_FILE, 'a', 1024);
  // The widest lines are set: both paths at 1024 characters, all 64 bits of a colour, and the most
  // negative int for Screen_X (11 characters).
  std::memset(settings().GUI_SKIN_FILE, 'b', 1024);
  settings().GUI_Col_1_ABGR = 0xFFFFFFFFFFFFFFFFull;  // only the low 32 bits are written
  settings().Screen_X = -2147483647 - 1;
  n = writeSkinLines(buf, sizeof buf);
  // n below the buffer size shows that the widest settings still fit with room for the terminator.
  EXPECT_LT(n, int(sizeof buf));
  // Position 0 means this line opens the text, printed as exactly eight hex digits.
  EXPECT_EQ(std::string(buf).find("GUI_Col_1_ABGR = FFFFFFFF\r\n"), 0u);
}

}  // namespace
