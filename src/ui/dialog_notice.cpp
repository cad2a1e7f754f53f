// The notice box shown while work goes on.
#include "core/settings.h"
#include "ui/dialog.h"
#include "ui/dialog_lines.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

void noticeBox(const char* message) {
  // A null message erases the previous notice by painting the backdrop over its stored rectangle;
  // nothing is painted when the stored width is not positive.
  if (message == nullptr) {
    const NoticeBox& b = uiState().lastNotice;
    if (b.width > 0) fillBackdrop(settings().GUI_Col_1_ABGR, b.x, b.y, b.x + b.width, b.y + b.height);
    return;
  }
  DialogLines lines;
  splitDialogLines(lines, message);
  // The geometry is kept in the UI state so that a later null call can clear exactly this
  // rectangle.
  uiState().lastNotice = noticeBoxGeometry(lines.widest, lines.count, screen().width, screen().height);
  const NoticeBox& b = uiState().lastNotice;
  fillPopup(settings().GUI_Col_1_ABGR, b.x, b.y, b.x + b.width, b.y + b.height);
  outlineBox(b.x, b.y, b.x + b.width, b.y + b.height, settings().GUI_Col_2_ABGR);
  // Lines are 16 pixels apart, inset 8 pixels from the box's top-left corner.
  for (int j = 0; j < lines.count; ++j)
    textOut(lines.line[j], b.x + 8, b.y + 8 + 16 * j, settings().GUI_Col_4_ABGR, 1);
}
