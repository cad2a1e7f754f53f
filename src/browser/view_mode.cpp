// The view settings screen: Show Content as / Sort Content by.
#include "browser/view_mode.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "browser/menu_draw.h"
#include "core/language.h"
#include "core/settings.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr int kLineCount = 14;
constexpr int kLineSize = 96;
constexpr int kShowLine0 = 2;  // lines of ShowMode 0..2
constexpr int kSortLine0 = 8;  // lines of SortMode 0..3

// The heading line is three spaces, the title and ':', so three spaces and `strlen(title) + 1`
// dashes underline it exactly. For example, a 4-character title gets 5 dashes. The literal holds
// 80 dashes, which caps the count.
void dashLine(char* out, const char* title) {
  const int n = int(std::strlen(title)) + 1;
  std::snprintf(out, kLineSize, "   %.*s", n, "--------------------------------------------------------------------------------");
}

// Built once per visit from the language table. Lines starting with a `'\xff'` pair carry an icon
// before their text; the others are headings, dash rows and empty spacers. The option order
// matches the mode numbers the arrows point at.
void buildLines(char lines[kLineCount][kLineSize]) {
  std::snprintf(lines[0], kLineSize, "   %s:", lang(301));
  dashLine(lines[1], lang(301));
  std::snprintf(lines[2], kLineSize, "\xff" "0 %s", lang(302));
  std::snprintf(lines[3], kLineSize, "\xff" "1 %s%s", lang(302), lang(304));
  std::snprintf(lines[4], kLineSize, "\xff" "2 %s%s", lang(303), lang(304));
  lines[5][0] = '\0';
  std::snprintf(lines[6], kLineSize, "   %s:", lang(305));
  dashLine(lines[7], lang(305));
  std::snprintf(lines[8], kLineSize, "\xff: %s", lang(306));
  std::snprintf(lines[9], kLineSize, "\xff; %s", lang(302));
  std::snprintf(lines[10], kLineSize, "\xff< %s", lang(303));
  std::snprintf(lines[11], kLineSize, "\xff= %s", lang(307));
  lines[12][0] = '\0';
  std::snprintf(lines[13], kLineSize, "\xff" "3 %s", lang(308));
}

// Width of a line as drawn: textOut measures icons as nothing, they take 16.
int drawnWidth(const char* line) {
  // For example, a line with two icons whose text measures 100 is taken as 132.
  const int icons = int(std::count(line, line + std::strlen(line), '\xff'));
  return textOut(line, 0, 0, 0, 0) + 16 * icons;
}

// The box is the widest line plus 16 on each side, and 16 pixels per line plus 16 high, centred on
// the screen. Text starts 24 pixels in, and the two arrows 8 pixels in on the rows of the current
// modes.
void drawView(char lines[kLineCount][kLineSize]) {
  int widest = 0;
  for (int i = 0; i < kLineCount; ++i) widest = std::max(widest, drawnWidth(lines[i]));
  const int width = widest + 32;
  const int height = 16 * kLineCount + 16;
  const int x = (screen().width - width) / 2;
  const int y = (screen().height - height) / 2;
  fillPopup(settings().GUI_Col_1_ABGR, x, y, x + width, y + height);
  outlineBox(x, y, x + width, y + height, settings().GUI_Col_2_ABGR);
  const GsColor normal = settings().GUI_Col_4_ABGR;
  for (int i = 0; i < kLineCount; ++i) textOut(lines[i], x + 24, y + 8 + 16 * i, normal, 1);
  glyphDraw(kSelectArrowGlyph, x + 8, y + 8 + 16 * (kShowLine0 + fsState().ShowMode), normal);
  glyphDraw(kSelectArrowGlyph, x + 8, y + 8 + 16 * (kSortLine0 + fsState().SortMode), normal);
}

}  // namespace

// Loops until Triangle. A mode changes in `fsState` the moment its button is pressed, so nothing
// is applied on return. Square (Game Title view) loads the title font right away. The result
// compares only against the values on entry, so changing a mode and changing it back returns 0.
int viewModeScreen() {
  const int showBefore = fsState().ShowMode;
  const int sortBefore = fsState().SortMode;
  char lines[kLineCount][kLineSize];
  buildLines(lines);
  for (;;) {
    padWaitReady(0, 0);
    // Two or more buttons pressed together are ignored, as is a frame with no new press.
    if (inputPoll() && std::popcount(uiState().pressedMask) == 1) {
      switch (uiState().pressedMask) {
        case PAD_CIRCLE: fsState().ShowMode = 0; break;
        case PAD_CROSS: fsState().ShowMode = 1; break;
        case PAD_SQUARE:
          fsState().ShowMode = 2;
          loadTitleFont();
          break;
        case PAD_RIGHT: fsState().SortMode = 0; break;
        case PAD_DOWN: fsState().SortMode = 1; break;
        case PAD_LEFT: fsState().SortMode = 2; break;
        case PAD_UP: fsState().SortMode = 3; break;
        case PAD_TRIANGLE: return fsState().ShowMode != showBefore || fsState().SortMode != sortBefore ? 1 : 0;
        default: break;
      }
    }
    // The popup is drawn and presented every pass, whether or not a button was handled.
    drawView(lines);
    drawMenuHint("");
    screenPresent();
  }
}
