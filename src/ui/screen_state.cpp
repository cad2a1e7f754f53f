// The screen state and the geometry the console region gives at start-up.
#include "ui/screen.h"
#include "ui/ui_state.h"

// The rows are indexed by TV_NTSC, TV_PAL and TV_VGA, and row 0 repeats NTSC.
const ScreenModeRow kScreenModes[4] = {
    {GS_MODE_NTSC, 448, 408, 632, 50},
    {GS_MODE_NTSC, 448, 408, 632, 50},
    {GS_MODE_PAL, 512, 472, 652, 72},
    {GS_MODE_VGA_640_60, 448, 408, 270, 50},
};

// Only region letter 'E' gives PAL; every other letter gives NTSC.
int screenRegionMode() { return screen().regionLetter == 'E' ? TV_PAL : TV_NTSC; }

// The default position follows the current tvMode, so it changes with screenApplyMode.
int screenDefaultX() { return kScreenModes[screen().tvMode].defaultX; }
int screenDefaultY() { return kScreenModes[screen().tvMode].defaultY; }

void screenSetRegion(char regionLetter) {
  screen().regionLetter = regionLetter;
  screen().tvMode = screenRegionMode();
  const ScreenModeRow& row = kScreenModes[screen().tvMode];
  // screenInit reads this height for the display, so the region set here determines its first
  // height.
  screen().height = row.height;
  screen().listBottom = row.listBottom;
  screen().frameBottom = row.listBottom + 4;
  screen().hintRow = row.listBottom + 9;
  screen().defaultX = row.defaultX;
  screen().defaultY = row.defaultY;
}
