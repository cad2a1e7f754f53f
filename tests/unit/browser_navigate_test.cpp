// Moving up with reselection, the starting folder of each mode, keeping the
// cursor on the page, the chooser filters.
#include <gtest/gtest.h>

#include <cstring>

#include "browser/browser_state.h"

// Tests the browser's path and view helpers. parentFolder removes the last folder of a path and
// hands back its name, so the cursor can land on it again. startDirectory picks the folder a
// browse mode opens in, and modeFilter and modeFilterUpper give each mode's file-type filter.
// clampView keeps the cursor and the first visible row in range.
TEST(BrowserParent, RemembersTheNameToReselect) {
  struct Case {
    const char* dir;
    const char* parent;
    const char* name;
  } cases[] = {
      {"mc0:/SAVE/", "mc0:/", "SAVE"},  {"mc0:/", "", "mc0:"},
      {"hdd0:/PART/", "hdd0:/", "PART"}, {"hdd0:/PART/A/B/", "hdd0:/PART/A/", "B"},
      {"MISC/", "", "MISC"},            {"", "", ""},
  };
  for (const Case& c : cases) {
    char dir[kBrowsePathSize];
    char name[kBrowsePathSize];
    std::strcpy(dir, c.dir);
    // The path is changed in place. The device root mc0:/ goes up to the empty device list and
    // reselects mc0:, a relative MISC/ also goes to empty, and an empty path stays empty.
    parentFolder(dir, name);
    EXPECT_STREQ(dir, c.parent) << c.dir;
    EXPECT_STREQ(name, c.name) << c.dir;
  }
}

TEST(BrowserStart, StartingFolderByMode) {
  char out[kBrowsePathSize];
  startDirectory(BROWSE_MANAGER, "mass:/APPS/", "MISC/", out);
  EXPECT_STREQ(out, "mass:/APPS/");
  // In both driver-loading modes these cases start at the empty device list, whatever folder is
  // passed.
  startDirectory(BROWSE_USBD_IRX, "mass:/APPS/", "MISC/", out);
  EXPECT_STREQ(out, "");
  startDirectory(BROWSE_USBMASS_IRX, "mc0:/", "MISC/", out);
  EXPECT_STREQ(out, "");
  // The commands folder is kept only for the manager and the ELF chooser.
  startDirectory(BROWSE_ELF, "MISC/", "MISC/", out);
  EXPECT_STREQ(out, "MISC/");
  startDirectory(BROWSE_CNF, "MISC/", "MISC/", out);
  EXPECT_STREQ(out, "");
  startDirectory(BROWSE_CNF, "mc0:/SYS-CONF/", "MISC/", out);
  EXPECT_STREQ(out, "mc0:/SYS-CONF/");
}

TEST(BrowserStart, FiltersOfTheModes) {
  EXPECT_STREQ(modeFilter(BROWSE_MANAGER), "*");
  EXPECT_STREQ(modeFilter(BROWSE_ELF), "elf");
  EXPECT_STREQ(modeFilterUpper(BROWSE_CNF), "CNF");
  EXPECT_STREQ(modeFilter(BROWSE_FOLDER), "");
  EXPECT_STREQ(modeFilter(BROWSE_SAVE_TARGET), "*");
  // An unknown mode number gets the empty filter.
  EXPECT_STREQ(modeFilter(99), "");
}

TEST(BrowserView, ClampKeepsTheCursorOnThePage) {
  struct Case {
    int cursor, top, count, rows;
    int wantCursor, wantTop;
  } cases[] = {
      {0, 0, 0, 22, 0, 0},      {-1, 0, 10, 22, 0, 0},   {12, 0, 10, 22, 9, 0},
      {30, 0, 100, 22, 30, 9},  {5, 20, 100, 22, 5, 5},  {99, 95, 100, 22, 99, 78},
      {50, -3, 100, 22, 50, 29},
  };
  for (const Case& c : cases) {
    int cursor = c.cursor, top = c.top;
    // Cursor 30 with 22 rows moves top to 30 - 22 + 1 = 9, and cursor 5 above top 20 pulls top
    // down to 5. Top 95 with 100 entries is capped at 100 - 22 = 78. A negative top with cursor 50
    // becomes 29, which puts the cursor on the last row.
    clampView(cursor, top, c.count, c.rows);
    EXPECT_EQ(cursor, c.wantCursor) << c.cursor << "," << c.top;
    EXPECT_EQ(top, c.wantTop) << c.cursor << "," << c.top;
  }
}
