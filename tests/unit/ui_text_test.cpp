// Text: measuring and laying out strings, drawing glyphs, the font file.
#include <gtest/gtest.h>

#include <string>

#include "core/settings.h"
#include "platform/host/video/gs_host.h"
#include "support/ui_screen.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

TEST(TextOut, MeasuresAndLaysOutStrings) {
  uiFreshScreen();
  struct Case {
    std::string text;
    int widthLimit;
    int expected;
    const char* why;
  } cases[] = {
      {"abc", 0, 24, "three characters"},
      {std::string(76, 'x'), 0, 608, "76 x 8 = 608 fits the default limit"},
      {std::string(77, 'x'), 0, 77 * 7, "77 x 8 > 608: advance 7"},
      {std::string(100, 'x'), 0, 600, "100 x 6 = 600 fits"},
      {std::string(200, 'x'), 0, 620, "advance stops at 5; the walk ends once x passes 616"},
      {std::string(10, 'x'), 50, 50, "a positive limit: advance down to 5"},
      {std::string(10, 'x'), 70, 70, "a positive limit: advance 7"},
      {"ab\xff", 0, 16, "a lone 0xFF ends the string"},
      {"a\xff" "Ab", 0, 16, "0xFF and a byte outside the escapes take no room"},
      {"\xff" "0ab\xff" "1c", 0, 24, "measuring leaves the icons out"},
  };
  for (const Case& c : cases) EXPECT_EQ(textOut(c.text.c_str(), 0, 0, 0, 0, c.widthLimit), c.expected) << c.why;
}

TEST(TextOut, DrawnIconsTakeSixteenPixelsAndStopAtTheRightEdge) {
  uiFreshScreen();
  EXPECT_EQ(textOut("\xff" "0ab\xff" "1c", 0, 100, kWhite, 1), 56);
  // An icon starting at 609 shows only its left half: 617 is past 640 - 24.
  EXPECT_EQ(textOut("\xff" "3x", 609, 100, kWhite, 1), 617);
  // The character that crosses the edge is still drawn, then the walk ends.
  EXPECT_EQ(textOut("abcd", 610, 100, kWhite, 1), 618);
}

TEST(TextOut, NotesOneLinePerStringWithItsBytes) {
  uiFreshScreen();
  textOut("Hi \xff" "0", 16, 32, gsRgbaq(1, 2, 3, 0x80), 1);
  glyphDraw(267, 8, 56, kWhite);
  textOut("hidden", 0, 0, kWhite, 0);
  auto lines = uiNoteLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "16 32 80030201 Hi \\xff0");
  EXPECT_EQ(lines[1], "8 56 00FFFFFF \\g267");
}

TEST(GlyphDraw, GlyphRowsLandOneRowAboveTheirOffset) {
  uiFreshScreen();
  // '|' of the built-in font fills its middle column from row 2 to row 13.
  glyphDraw(127, 100, 200, kWhite);  // the box: rows 2-13, first column 1
  uiDrawQueue();
  std::vector<int> rows = uiRowsWithColour(101, kWhite);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 200 + 2 - 1);
  EXPECT_EQ(rows.back(), 200 + 13 - 1);
  // A glyph with a set bit in every row covers y - 1 .. y + 14.
  glyphDraw(272, 300, 200, kWhite);  // the text cursor: a full-height bar
  uiDrawQueue();
  rows = uiRowsWithColour(300, kWhite);
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(rows.front(), 199);
  EXPECT_EQ(rows.back(), 214);
}

TEST(GlyphDraw, OddRowsMoveUpWithInterlaceOffAndUnknownIndexesDrawUnderscore) {
  uiFreshScreen(0);
  glyphDraw(272, 300, 201, kWhite);
  uiDrawQueue();
  std::vector<int> rows = uiRowsWithColour(300, kWhite);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 199);

  glyphDraw(300, 400, 100, kWhite);
  glyphDraw('_', 420, 100, kWhite);
  uiDrawQueue();
  for (int dx = 0; dx < 8; ++dx)
    EXPECT_EQ(uiRowsWithColour(400 + dx, kWhite), uiRowsWithColour(420 + dx, kWhite)) << dx;
}

TEST(BuiltinFont, ControlCodesShowBarsAndDeleteABox) {
  fontLoad("");
  for (int code : {0, 31, 128, 159}) {
    int set = 0;
    for (int r = 0; r < 16; ++r) set += uiState().currentFont[code][r] == 0xFF;
    EXPECT_EQ(set, 2) << code;
  }
  for (int code : {32, 160, 184})
    for (int r = 0; r < 16; ++r) EXPECT_EQ(uiState().currentFont[code][r], 0) << code;
  EXPECT_NE(uiState().currentFont[127][2], 0);
  EXPECT_NE(uiState().currentFont['A'][8], 0);
  EXPECT_NE(uiState().currentFont[0xE9][4] | uiState().currentFont[0xE9][5], 0);  // e acute
}
