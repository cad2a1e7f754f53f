// Shift-JIS save titles: kanji glyph numbers, look-alikes and icons.
#include <gtest/gtest.h>

#include <vector>

#include "support/ui_screen.h"
#include "ui/sjis.h"
#include "ui/text.h"
#include "ui/ui_state.h"

TEST(SjisGlyphNumber, FollowsJisOrderWithoutTheGaps) {
  struct Case {
    unsigned code;
    int number;
  } cases[] = {
      {0x8140, 0},      // the ideographic space, first cell
      {0x8141, 1},
      {0x81AC, 107},    // EUC 0xA2AE: row 2 starts at 94; the cell before the first gap
      {0x81AD, -1},     // EUC 0xA2AF, inside the first gap
      {0x81B8, 108},    // EUC 0xA2BA, first cell after the 11-cell gap
      {0x824F, 147},    // full-width 0, EUC 0xA3B0: row 3 (188) less the 41 + 15 cells left out
      {0x889F, 524},    // first level-1 kanji, EUC 0xB0A1
  };
  for (const Case& c : cases) EXPECT_EQ(sjisGlyphNumber(c.code), c.number) << std::hex << c.code;
  EXPECT_EQ(sjisGlyphNumber(0xEAA2), 6876) << "the last glyph of the font, EUC 0xF4A4";
  EXPECT_EQ(sjisGlyphNumber(0xEAA3), -1) << "EUC 0xF4A5 starts the last gap";
}

TEST(SjisTextOut, LookAlikesIconsAndUnknownCodes) {
  uiFreshScreen();
  uiState().kanjiFont = nullptr;
  // Full-width A and B draw the letters A and B in 16 pixels.
  EXPECT_EQ(sjisTextOut("\x82\x60\x82\x61", 0, 0, 0, 0), 16);
  // Icons are 16 wide; a code with no look-alike takes 8; a lone lead byte is one character.
  EXPECT_EQ(sjisTextOut("\x81\x9B" "a\x83\x40" "b\x81", 0, 0, 0, 0), 16 + 8 + 8 + 8 + 8);

  sjisTextOut("\x82\x60\x83\x40", 100, 100, 0xFFFFFF, 1);
  textOut("A_", 200, 100, 0xFFFFFF, 1);
  uiDrawQueue();
  for (int dx = 0; dx < 16; ++dx)
    EXPECT_EQ(uiRowsWithColour(100 + dx, 0xFFFFFF), uiRowsWithColour(200 + dx, 0xFFFFFF)) << dx;
}

TEST(SjisTextOut, KanjiFontDrawsDoubleHeightAndAdvancesNine) {
  uiFreshScreen();
  static std::vector<uint8_t> font(kKanjiFontSize, 0);
  font[0] = 0x80;  // glyph 0, row 0, leftmost pixel
  font[7] = 0x80;  // glyph 0, row 7
  uiState().kanjiFont = font.data();
  EXPECT_EQ(sjisTextOut("\x81\x40\x81\xAD", 0, 0, 0, 0), 9 + 8);
  sjisTextOut("\x81\x40", 300, 200, 0xFFFFFF, 1);
  uiDrawQueue();
  // Codes up to 0x829A are drawn one row lower: y' = 201, rows y' - 2 + 2i.
  EXPECT_EQ(uiRowsWithColour(300, 0xFFFFFF), (std::vector<int>{199, 200, 213, 214}));
  uiState().kanjiFont = nullptr;
}
