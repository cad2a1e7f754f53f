// Display modes: the mode table, the offset cycle, the interlace rule and the
// display word; rectangles and the frame.
#include <gtest/gtest.h>

#include <cstring>

#include "config/config_file.h"
#include "core/settings.h"
#include "platform/host/system/host_state.h"
#include "platform/host/video/display_host.h"
#include "platform/host/video/gs_host.h"
#include "support/ui_screen.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// A fresh screen as start-up leaves it on a console of the given region.
void startOn(char region) {
  // The screen state and settings are reset before screenInit so the final screenApplyMode starts
  // from defaults; only region 'E' starts the graphics in PAL, every other letter in NTSC.
  screen() = ScreenState{};
  screenSetRegion(region);
  resetSettings();
  screenInit(region == 'E' ? GS_MODE_PAL : GS_MODE_NTSC);
  screenApplyMode(0);
}

}  // namespace

TEST(ScreenApplyMode, RegionGivesTheStartGeometry) {
  startOn('E');
  EXPECT_EQ(screen().tvMode, TV_PAL);
  EXPECT_EQ(screen().height, 512);
  EXPECT_EQ(screen().frameBottom, 476);
  EXPECT_EQ(screen().hintRow, 481);
  EXPECT_EQ(settings().Screen_X, 652);
  EXPECT_EQ(settings().Screen_Y, 72);
  EXPECT_EQ(screen().gs->Mode, GS_MODE_PAL);

  // Clearing the recorded display state makes only the writes of the next call visible.
  hostState().display = DisplayState{};  // what the program sets from here on
  settings().Screen_X = 640;
  screenApplyMode(0);
  // The mode is unchanged, so no mode switch is recorded, but the display word is rewritten with
  // the new X in its low 12 bits.
  EXPECT_FALSE(hostDisplayState().crtSet) << "nothing changed: no mode switch";
  EXPECT_TRUE(hostDisplayState().wordSet) << "the position is written on every call";
  EXPECT_EQ(hostDisplayState().word & 0xFFF, 640u);
}

// TV_mode 0 takes the mode from the region letter; the list, frame and hint rows checked here are
// one row above the 476 and 481 left by startOn('E').
TEST(ScreenApplyMode, AutoModeOnAEuropeanConsoleSwitchesToPal) {
  startOn('A');
  screen().regionLetter = 'E';
  settings().TV_mode = 0;
  screenApplyMode(0);
  EXPECT_EQ(screen().tvMode, TV_PAL);
  EXPECT_EQ(screen().height, 512);
  EXPECT_EQ(screen().listBottom, 472);
  EXPECT_EQ(screen().frameBottom, 475);
  EXPECT_EQ(screen().hintRow, 480);
  EXPECT_EQ(hostDisplayState().mode, GS_MODE_PAL);
}

TEST(ScreenApplyMode, OffsetsFollowTheModeCycleAndTheInterlaceRule) {
  startOn('A');
  settings().TV_mode = TV_PAL;
  // An argument of 1 rewrites the offsets for the mode: PAL gives 652 and 72, interlace off gives
  // Y 37, VGA gives 270 and 50, NTSC gives 632 and 26.
  screenApplyMode(1);
  EXPECT_EQ(settings().Screen_X, 652);
  EXPECT_EQ(settings().Screen_Y, 72);
  settings().Screen_Interlace = 0;
  screenApplyMode(1);
  EXPECT_EQ(settings().Screen_Y, 37);
  settings().Screen_Interlace = 1;
  screenApplyMode(1);
  EXPECT_EQ(settings().Screen_Y, 72);

  settings().TV_mode = TV_VGA;
  screenApplyMode(1);
  EXPECT_EQ(settings().Screen_X, 270);
  EXPECT_EQ(settings().Screen_Y, 50);
  settings().Screen_Interlace = 0;
  screenApplyMode(1);
  EXPECT_EQ(settings().Screen_Y, 50) << "VGA keeps Y when interlace changes";
  settings().TV_mode = TV_NTSC;
  screenApplyMode(1);
  EXPECT_EQ(settings().Screen_X, 632);
  EXPECT_EQ(settings().Screen_Y, 26);

  settings().TV_mode = TV_PAL;
  screenApplyMode(0);
  EXPECT_EQ(settings().Screen_X, 632) << "no adjustment without adjustOffsets";
}

TEST(ScreenApplyMode, DisplayWordCarriesPositionMagnificationAndSize) {
  startOn('A');
  settings().Screen_X = 600;
  settings().Screen_Y = 40;
  screenApplyMode(0);
  // Fields read from the word: X in bits 0-11, Y in 12-22, a horizontal factor of 3 in 23-26, 0 in
  // 27-28, width 640 × 4 - 1 = 2559 in 32-43 and height 447 in 44-54.
  uint64_t word = hostDisplayState().word;
  EXPECT_EQ(word & 0xFFF, 600u);
  EXPECT_EQ((word >> 12) & 0x7FF, 40u);
  EXPECT_EQ((word >> 23) & 0xF, 3u);
  EXPECT_EQ((word >> 27) & 0x3, 0u);
  EXPECT_EQ((word >> 32) & 0xFFF, 640u * 4 - 1);
  EXPECT_EQ((word >> 44) & 0x7FF, 447u);

  settings().Screen_Interlace = 0;
  settings().TV_mode = TV_VGA;
  // VGA drops the horizontal factor to 1 and keeps height 447 even with interlace off; NTSC with
  // interlace off halves it to 223.
  screenApplyMode(0);
  word = hostDisplayState().word;
  EXPECT_EQ((word >> 23) & 0xF, 1u);
  EXPECT_EQ((word >> 44) & 0x7FF, 447u) << "VGA keeps the full height";
  EXPECT_EQ(hostDisplayState().mode, GS_MODE_VGA_640_60);
  settings().TV_mode = TV_NTSC;
  screenApplyMode(0);
  EXPECT_EQ((hostDisplayState().word >> 44) & 0x7FF, 223u) << "half height without interlace";
}

TEST(ScreenFill, InterlaceOffMovesOddRectanglesUpOneRow) {
  for (int interlace : {0, 1}) {
    uiFreshScreen(interlace);
    // The rectangle covers rows 31 to 49; without interlace its odd start moves it up one row, to
    // 30 through 48.
    fillSolid(0xFFFFFF, 0, 31, 640, 50);
    uiDrawQueue();
    std::vector<int> rows = uiRowsWithColour(320, 0xFFFFFF);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), interlace ? 31 : 30);
    EXPECT_EQ(rows.back(), interlace ? 49 : 48);
  }
}

TEST(ScreenFill, OutlineIsTwoPixelsInsideTheCorners) {
  uiFreshScreen();
  // At x 110 only the two-row top and bottom edges show; the left column holds all 30 rows, and
  // neither x 99 nor x 120 is drawn, so the right edge is exclusive.
  outlineBox(100, 100, 120, 130, 0xFFFFFF);
  uiDrawQueue();
  EXPECT_EQ(uiRowsWithColour(110, 0xFFFFFF), (std::vector<int>{100, 101, 128, 129}));
  EXPECT_EQ(uiRowsWithColour(100, 0xFFFFFF).size(), 30u);
  EXPECT_TRUE(uiRowsWithColour(99, 0xFFFFFF).empty());
  EXPECT_TRUE(uiRowsWithColour(120, 0xFFFFFF).empty());
}

TEST(ScreenTint, BrightnessSteps) {
  struct Case {
    int brightness;
    unsigned grey;
  } cases[] = {{0, 32}, {25, 80}, {50, 128}, {75, 176}, {100, 224}, {-50, 16}, {200, 240}};
  for (const Case& c : cases) {
    tintFromBrightness(c.brightness);
    EXPECT_EQ(screen().skinTint, gsRgbaq(c.grey, c.grey, c.grey, 0x80)) << c.brightness;
  }
  // Leaves the tint at the brightness-50 value for later tests.
  tintFromBrightness(50);
}

TEST(ScreenTemplate, VersionLabelStatusAndHint) {
  uiFreshScreen();
  std::strcpy(settings().Menu_Title, "Title");
  EXPECT_EQ(std::strlen(screenVersionLabel()), 22u);
  std::string longStatus(100, 's');
  screenTemplate(longStatus.c_str(), "hint");
  // A 100-character status is cut to 80.
  EXPECT_EQ(std::strlen(screen().status), 80u);
  // Each note line holds x, y, the colour in hex and the text, with 0xFF bytes written as escapes;
  // the hint lands at row 417.
  auto lines = uiNoteLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "16 16 00000000 Title");
  EXPECT_EQ(lines[1], "448 16 00404040  \\xff4 Pathfold v4.43a \\xff4");
  EXPECT_EQ(lines[2].substr(0, 16), "16 32 00000060 s");
  EXPECT_EQ(lines[3], "16 417 00000060 hint");
}
