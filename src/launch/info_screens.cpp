// About and Debug Info: lines of text from the menu origin, shown until a
// button is pressed.
#include <cstdio>

#include "core/core_state.h"
#include "core/globals.h"
#include "core/settings.h"
#include "launch/info_frame.h"
#include "launch/info_screens.h"
#include "launch/launch_state.h"
#include "launch/region.h"
#include "ui/screen.h"
#include "ui/text.h"

// Drawn in this order, the first on row 5 and each later one on the next row, so the fifteenth
// ends on row 19.
const char* const kAboutCredits[kAboutCreditLines] = {
    "Project maintainers:",
    "  The Varrow team",
    "  Launcher, browser and tools",
    "  Configuration and interface",
    "Other contributors:",
    "  The translators of the language files",
    "  The authors of skins and fonts",
    "Modifications by:",
    "  The QZR build maintainers",
    "  The desktop port developers",
    "Special thanks:",
    "  Everyone who tested and reported faults",
    "  The console homebrew community",
    "Ancestral project: Pathfold v3.41",
    "  Created by the Pathfold author",
};

namespace {

// Caps the argv lines at eight however large argc is; the argc line itself still shows the full
// count.
constexpr int kDebugArgvShown = 8;

// Draws text at row (or the next row when row < 0), indent characters in.
void infoLine(int row, int indent, const char* text) {
  // The row lives in the launch state, so a row of -1 continues where the previous call on any
  // screen stopped.
  if (row >= 0) launchState().infoRow = row;
  // Eight pixels per indent character and sixteen per row: indent 16 on row 3 draws at kListLeft +
  // 132, kListTop + 48.
  textOut(text, kListLeft + 4 + 8 * indent, kListTop + 16 * launchState().infoRow, settings().GUI_Col_4_ABGR, 1);
  ++launchState().infoRow;
}

void drawAbout() {
  screenClear(settings().GUI_Col_1_ABGR);
  char line[128];
  std::snprintf(line, sizeof line, "About %s %s  %s:", kProgramName, kProgramVersion, __DATE__);
  // Row 3 for the heading and row 5 for the credits leave row 4 blank.
  infoLine(3, 16, line);
  infoLine(5, 16, kAboutCredits[0]);
  for (int i = 1; i < kAboutCreditLines; ++i) infoLine(-1, 16, kAboutCredits[i]);
}

void drawDebugInfo() {
  screenClear(settings().GUI_Col_1_ABGR);
  char line[kPathSize + 32];
  infoLine(0, 0, "Debug Info Screen:");
  std::snprintf(line, sizeof line, "rom0:ROMVER == \"%s\"", consoleRegion().romVersion);
  infoLine(2, 0, line);
  std::snprintf(line, sizeof line, "argc == %d", coreState().startArgc);
  infoLine(4, 0, line);
  for (int i = 0; i < coreState().startArgc && i < kDebugArgvShown; ++i) {
    // A null argv entry prints as an empty pair of quotes.
    std::snprintf(line, sizeof line, "argv[%d] == \"%s\"", i, coreState().startArgv[i] ? coreState().startArgv[i] : "");
    infoLine(-1, 0, line);
  }
  std::snprintf(line, sizeof line, "boot_path == \"%s\"", coreState().boot_path);
  // These follow the last argv line, so they move down one row for each listed argument, up to
  // eight.
  infoLine(-1, 0, line);
  std::snprintf(line, sizeof line, "PathfoldDir == \"%s\"", coreState().PathfoldDir);
  infoLine(-1, 0, line);
}

}  // namespace

void showAbout() { runInfoScreen([](int) { drawAbout(); }, 1); }
void showDebugInfo() { runInfoScreen([](int) { drawDebugInfo(); }, 1); }
