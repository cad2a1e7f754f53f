// Where the confirmation and the notice box sit on the screen.
#include "ui/dialog.h"

ConfirmBox confirmBoxGeometry(int widest, int lines, int screenWidth, int screenHeight) {
  // Narrow text still gets a 96-pixel interior. For example, widest 200 with 2 lines on a 640x448
  // screen gives x1 212, x2 428, y1 192, gap 26 and buttonY 236.
  const int w = widest < 96 ? 96 : widest;
  ConfirmBox box;
  box.x1 = (screenWidth - w - 16) / 2;
  box.x2 = box.x1 + w + 16;
  const int height = 16 * lines + 32;
  box.y1 = (screenHeight - height) / 2;
  box.y2 = box.y1 + height;
  box.gap = (w - 96) / 4;
  box.buttonY = box.y1 + 16 * lines + 12;
  return box;
}

NoticeBox noticeBoxGeometry(int widest, int lines, int screenWidth, int screenHeight) {
  NoticeBox box;
  // Narrow text gets a 112-pixel box (96 plus the 16 of padding). The y expression is the same
  // centring as (screenHeight - height) / 2.
  box.width = widest < 96 ? 112 : widest + 16;
  box.height = 16 * lines + 16;
  box.x = (screenWidth - box.width) / 2;
  box.y = (screenHeight - 16 * lines - 16) / 2;
  return box;
}
