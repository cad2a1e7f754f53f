// The OK / CANCEL confirmation.
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "ui/dialog.h"
#include "ui/dialog_lines.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Draws the box, its outline and each message line on a 16-pixel row, then the two buttons
// measured in 8-pixel cells: OK sits at the left gap, and CANCEL ends gap plus 8 pixels inside the
// right edge. The arrow goes 8 pixels before OK's text, or 9 before CANCEL's.
void drawConfirm(const DialogLines& lines, const ConfirmBox& box, int selected) {
  const GsColor normal = settings().GUI_Col_4_ABGR;
  fillPopup(settings().GUI_Col_1_ABGR, box.x1, box.y1, box.x2, box.y2);
  outlineBox(box.x1, box.y1, box.x2, box.y2, settings().GUI_Col_2_ABGR);
  for (int i = 0; i < lines.count; ++i) textOut(lines.line[i], box.x1 + 8, box.y1 + 8 + 16 * i, normal, 1);
  const int cancelLength = int(std::strlen(lang(56)));
  textOut(lang(55), box.x1 + box.gap + 14, box.buttonY, normal, 1);
  textOut(lang(56), box.x2 - box.gap - 8 * cancelLength - 8, box.buttonY, normal, 1);
  const int arrowX = selected == 0 ? box.x1 + box.gap + 6 : box.x2 - box.gap - 8 * cancelLength - 17;
  glyphDraw(kSelectArrowGlyph, arrowX, box.buttonY, normal);
}

}  // namespace

int confirmDialog(const char* message) {
  DialogLines lines;
  splitDialogLines(lines, message);
  const ConfirmBox box = confirmBoxGeometry(lines.widest, lines.count, screen().width, screen().height);
  int selected = 0;
  bool redraw = true;
  // A change is drawn on the pass that makes it and again on the pass after, because redrawBefore
  // carries the redraw flag forward by one pass.
  bool redrawBefore = false;
  int result = 0;
  while (result == 0) {
    padWaitReady(0, 0);
    if (inputPoll()) {
      // The press mask is tested left, right, back, confirm, so only the first matching button
      // acts on a given poll.
      if (uiState().pressedMask & PAD_LEFT) {
        selected = 0;
        redraw = true;
      } else if (uiState().pressedMask & PAD_RIGHT) {
        selected = 1;
        redraw = true;
      } else if (uiState().pressedMask & backButton()) {
        result = -1;
      } else if (uiState().pressedMask & confirmButton()) {
        // Confirming while CANCEL is selected gives -1, the same result as the back button.
        result = selected == 0 ? 1 : -1;
      }
    }
    if (result == 0) {
      if (redraw || redrawBefore) drawConfirm(lines, box, selected);
      redrawBefore = redraw;
      redraw = false;
      // The status area is refreshed on every waiting pass, whether or not the box was redrawn.
      statusRedraw();
    }
  }
  for (int i = 0; i < 2; ++i) {
    // Erases one pixel past the right and bottom edges to remove the outline, and does this on two
    // presented frames.
    fillBackdrop(settings().GUI_Col_1_ABGR, box.x1, box.y1, box.x2 + 1, box.y2 + 1);
    screenPresent();
  }
  return result;
}
