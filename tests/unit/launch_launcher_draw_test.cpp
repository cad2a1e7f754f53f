// The launcher screen: rows, names, label columns, header and footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/settings.h"
#include "launch/launch_state.h"
#include "launch/launcher_draw.h"
#include "launch/launcher_state.h"
#include "support/ui_screen.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// Each test starts from the default language, a cleared screen record, a fresh launcher state with
// an 11000 countdown, a single configuration, unswapped keys and an empty message. TearDown puts
// back the language and the configuration count, which some tests change.
class LauncherDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    installDefaultLanguage();
    uiFreshScreen();
    launcher() = LauncherState{};
    launcher().countdown = 11000;
    coreState().cnfCount = 1;
    uiState().swapKeys = 0;
    coreState().launcherMessage[0] = 0;
  }
  void TearDown() override {
    installDefaultLanguage();
    coreState().cnfCount = 1;
  }
  // Compares whole drawn lines. Each note line holds the x and y position, an eight-digit field
  // and the text, so a test pins position, field and text exactly.
  static bool hasLine(const std::string& line) {
    auto lines = uiNoteLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Joins every drawn line, one per row, so a failed expectation prints the whole screen.
  static std::string dump() {
    std::string all;
    for (const std::string& l : uiNoteLines()) all += l + "\n";
    return all;
  }
};

}  // namespace

TEST_F(LauncherDraw, DefaultSettingsListCircleTriangleAndSelect) {
  // With nothing configured, only the three built-in bindings get rows, in slot order. rowList
  // maps each row to its slot.
  int rows = drawLauncherList();
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(launcher().rowList[0], SLOT_Circle);
  EXPECT_EQ(launcher().rowList[1], SLOT_Triangle);
  EXPECT_EQ(launcher().rowList[2], SLOT_Select);
  // No auto path and no delay: no header, rows from y0 = 56; labels end at x0 + 72 = 99.
  EXPECT_TRUE(hasLine("27 56 00000000      \\xff0: ")) << dump();
  EXPECT_TRUE(hasLine("99 56 00000000 FileBrowser")) << dump();
  EXPECT_TRUE(hasLine("27 72 00000000      \\xff3: ")) << dump();
  EXPECT_TRUE(hasLine("99 72 00000000 About VRW")) << dump();
  EXPECT_TRUE(hasLine("27 88 00000000  SELECT: ")) << dump();
  EXPECT_TRUE(hasLine("99 88 00000000 Configure")) << dump();
  // The footer sits at y 417 and carries the same field value that the cursor highlight uses.
  EXPECT_TRUE(hasLine("16 417 00000060 PUSH ANY BUTTON or D-PAD!")) << dump();
  EXPECT_EQ(settings().LK_Flag[SLOT_Select], 0) << "the binding is not a configured line";
}

TEST_F(LauncherDraw, HeaderShowsDelayCountdownOrHalted) {
  // An auto path turns the header on. The 2500 ms delay shows as 2 whole seconds, and the rows
  // move down so the auto slot's Default line lands at y 88, its name reduced to BOOT by the name
  // rule.
  std::strcpy(settings().LK_Path[SLOT_auto], "mc0:/APPS/BOOT.ELF");
  launcher().delay = 2500;
  drawLauncherList();
  EXPECT_TRUE(hasLine("27 56 00000000 Init Delay: 2")) << dump();
  EXPECT_TRUE(hasLine("27 88 00000000 Default: ")) << dump();
  EXPECT_TRUE(hasLine("99 88 00000000 BOOT")) << dump();

  uiFreshScreen();
  std::strcpy(settings().LK_Path[SLOT_auto], "mc0:/APPS/BOOT.ELF");
  launcher().delay = 0;
  // With no delay the header shows the countdown instead, truncated to whole seconds: 9999 ms
  // reads as 9.
  launcher().countdown = 9999;
  drawLauncherList();
  EXPECT_TRUE(hasLine("27 56 00000000 TIMEOUT: 9")) << dump();

  uiFreshScreen();
  std::strcpy(settings().LK_Path[SLOT_auto], "mc0:/APPS/BOOT.ELF");
  // A halted countdown replaces the number with the word Halted.
  launcher().halted = true;
  drawLauncherList();
  EXPECT_TRUE(hasLine("27 56 00000000 TIMEOUT: Halted")) << dump();
}

TEST_F(LauncherDraw, NameRule) {
  // Each case sets the two menu options and slot L1's path and title, then checks what
  // launcherSlotName writes. mass:/a.b/c gives c, since a dot before the last slash is no
  // extension. mc0:x.tar.gz gives mc0:x.tar, because only the last extension goes and, with no
  // slash, the device part stays.
  struct Case {
    int showTitles, hidePaths;
    const char* path;
    const char* title;
    const char* name;
  } cases[] = {
      {1, 1, "mc0:/APPS/BOOT.ELF", "", "BOOT"},
      {1, 1, "mc0:/APPS/BOOT.ELF", "Boot it", "Boot it"},
      {0, 1, "mc0:/APPS/BOOT.ELF", "Boot it", "BOOT"},
      {0, 0, "mc0:/APPS/BOOT.ELF", "", "mc0:/APPS/BOOT.ELF"},
      {1, 1, "PLAIN", "", "PLAIN"},
      {1, 1, "mass:/a.b/c", "", "c"},
      {1, 1, "mc0:x.tar.gz", "", "mc0:x.tar"},
  };
  for (const Case& c : cases) {
    settings().Menu_Show_Titles = c.showTitles;
    settings().Menu_Hide_Paths = c.hidePaths;
    std::strcpy(settings().LK_Path[SLOT_L1], c.path);
    std::strcpy(settings().LK_Title[SLOT_L1], c.title);
    char name[1025];
    launcherSlotName(SLOT_L1, name, sizeof name);
    EXPECT_STREQ(name, c.name) << c.path;
  }
}

TEST_F(LauncherDraw, LeftAndRightNeedTwoConfigurationsOrTheirOwnLine) {
  // With one configuration and no path of its own, Left is given no path.
  drawLauncherList();
  EXPECT_EQ(settings().LK_Path[SLOT_Left][0], 0);

  uiFreshScreen();
  coreState().cnfCount = 2;
  // Two configurations add Left and Right as rows 4 and 5. Labels are right-aligned to x 99 at 8
  // pixels a character, so LEFT: (6 characters) starts at 99 - 48 = 51 and RIGHT: (7 characters)
  // at 99 - 56 = 43.
  EXPECT_EQ(drawLauncherList(), 5);
  EXPECT_TRUE(hasLine("51 104 00000000 LEFT: ")) << dump();
  EXPECT_TRUE(hasLine("99 104 00000000 Load CNF--")) << dump();
  EXPECT_TRUE(hasLine("43 120 00000000 RIGHT: ")) << dump();
  EXPECT_TRUE(hasLine("99 120 00000000 Load CNF++")) << dump();

  uiFreshScreen();
  coreState().cnfCount = 1;
  // With one configuration, Right still gets a row once it has its own path and flag.
  std::strcpy(settings().LK_Path[SLOT_Right], "mc0:/R.ELF");
  settings().LK_Flag[SLOT_Right] = 1;
  EXPECT_EQ(drawLauncherList(), 4);
  EXPECT_EQ(launcher().rowList[3], SLOT_Right);
}

TEST_F(LauncherDraw, LongLeftRightWordsMoveTheNameColumn) {
  // The widest label grows from 9 to 11 characters, so the whole label column shifts 16 pixels
  // right. Rows start at 43 and names at 115, and LEFTWARDS: starts at 27 and ends at 27 + 88 =
  // 115.
  coreState().LangTable[4] = "LEFTWARDS";  // 9 characters: w = 11
  coreState().cnfCount = 2;
  drawLauncherList();
  EXPECT_TRUE(hasLine("43 56 00000000      \\xff0: ")) << dump();
  EXPECT_TRUE(hasLine("115 56 00000000 FileBrowser")) << dump();
  EXPECT_TRUE(hasLine("27 104 00000000 LEFTWARDS: ")) << dump();
}

TEST_F(LauncherDraw, CursorModeHighlightsTheRowAndShowsOkCancel) {
  // In cursor mode the row at the cursor (row 1, at y 72) takes the highlight value while the
  // other rows keep zero. The footer then lists the confirm and cancel buttons.
  launcher().menuMode = MENU_CURSOR;
  launcher().cursor = 1;
  drawLauncherList();
  EXPECT_TRUE(hasLine("99 72 00000060 About VRW")) << dump();
  EXPECT_TRUE(hasLine("99 56 00000000 FileBrowser")) << dump();
  EXPECT_TRUE(hasLine("16 417 00000060 \\xff0:OK \\xff1:Cancel")) << dump();
  // Swapped keys swap the two buttons in the footer. swapKeys is set before the screen is cleared
  // and is still read by the next draw.
  uiState().swapKeys = 1;
  uiFreshScreen();
  drawLauncherList();
  EXPECT_TRUE(hasLine("16 417 00000060 \\xff1:OK \\xff0:Cancel")) << dump();
}

TEST_F(LauncherDraw, SkinLayoutKeepsEachNameBesideItsButton) {
  std::strcpy(settings().LK_Path[SLOT_Cross], "mc0:/X.ELF");
  // Cross gets a row once it has a path, giving four rows: Circle, Cross, Triangle and Select.
  int rows = drawLauncherSkin(TV_NTSC);
  EXPECT_EQ(rows, 4);
  // y: start 69, step 28, gap 3 after slot 0; names at x0 + 82 = 109.
  EXPECT_TRUE(hasLine("109 100 00000000 FileBrowser")) << dump();
  // Cross is slot 2, so its y is 69 + 2 × 28 + 3 = 128. Its name is the file name without folder
  // or extension.
  EXPECT_TRUE(hasLine("109 128 00000000 X")) << dump();
  // The slot 4 row: 69 + 4 × 28 + 3 = 184.
  EXPECT_TRUE(hasLine("109 184 00000000 About VRW")) << dump();
  // Select, slot 12: 11 steps after Circle, less the jump of 80; at x0 + 360 + 72.
  EXPECT_TRUE(hasLine("459 328 00000000 Configure")) << dump();
}
