// The notice box shown while work goes on.
#include "core/settings.h"
#include "ui/dialog.h"
#include "ui/dialog_lines.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {
NoticeBox lastNotice = {0, 0, 0, 0};
}

void noticeBox(const char* message) {
  if (message == nullptr) {
    const NoticeBox& b = lastNotice;
    if (b.width > 0) fillBackdrop(Settings->GUI_Col_1_ABGR, b.x, b.y, b.x + b.width, b.y + b.height);
    return;
  }
  DialogLines lines;
  splitDialogLines(lines, message);
  lastNotice = noticeBoxGeometry(lines.widest, lines.count, screen.width, screen.height);
  const NoticeBox& b = lastNotice;
  fillPopup(Settings->GUI_Col_1_ABGR, b.x, b.y, b.x + b.width, b.y + b.height);
  outlineBox(b.x, b.y, b.x + b.width, b.y + b.height, Settings->GUI_Col_2_ABGR);
  for (int j = 0; j < lines.count; ++j)
    textOut(lines.line[j], b.x + 8, b.y + 8 + 16 * j, Settings->GUI_Col_4_ABGR, 1);
}
