// The shared menu frame, the status row and the presentation of a frame.
#include <cstring>

#include "core/clock.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/gs.h"
#include "ui/hint_keys.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// The least time between presents after a frame that drew outlines.
constexpr uint64_t kTextFrameSpacingMs = 5;

void keepStatus(const char* text) {
  // Text longer than 80 characters is cut, and null is kept as empty.
  std::strncpy(screen().status, text ? text : "", kStatusSize - 1);
  screen().status[kStatusSize - 1] = 0;
}

void drawStatusRow() {
  // Rows 31 to 49 are repainted with the backdrop, so the old status disappears without a redraw
  // of the rest of the screen.
  fillBackdrop(settings().GUI_Col_1_ABGR, 0, 31, screen().width, 50);
  textOut(screen().status, kFrameLeft, kStatusRowY, settings().GUI_Col_3_ABGR, 1);
}

}  // namespace

const char* screenVersionLabel() { return " \xff" "4 Pathfold v4.43a \xff" "4"; }

void screenTemplate(const char* status, const char* hint, bool hintNamesKeys) {
  SettingsRecord* s = &settings();
  textOut(s->Menu_Title, kFrameLeft, kTitleRowY, s->GUI_Col_4_ABGR, 1);
  const char* label = screenVersionLabel();
  // The label is right-aligned at 8 pixels per byte, escape bytes included: a 20-byte label starts
  // at 640 - 160 - 16 = 464.
  int labelX = screen().width - 8 * int(std::strlen(label)) - 16;
  textOut(label, labelX, kTitleRowY, s->GUI_Col_2_ABGR, 1);
  keepStatus(status);
  textOut(screen().status, kFrameLeft, kStatusRowY, s->GUI_Col_3_ABGR, 1);
  if (s->Menu_Frame) outlineBox(kFrameLeft, kFrameTop, screen().width - kFrameLeft, screen().frameBottom, s->GUI_Col_2_ABGR);
  // hintOut is used when the hint names keys; otherwise the text goes plainly on hintRow.
  if (hintNamesKeys)
    hintOut(hint ? hint : "", kFrameLeft, s->GUI_Col_3_ABGR);
  else
    textOut(hint ? hint : "", kFrameLeft, screen().hintRow, s->GUI_Col_3_ABGR, 1);
}

void statusShow(const char* text) {
  keepStatus(text);
  drawStatusRow();
  screenPresent();
}

void statusRedraw() {
  drawStatusRow();
  screenPresent();
}

void screenPresent() {
  if (screen().prevDrewOutline) {
    // If the last present was 2 ms ago, this waits 3000 microseconds more.
    uint64_t since = clockNow() - screen().lastPresentMs;
    if (since < kTextFrameSpacingMs) platformWaitMicros((kTextFrameSpacingMs - since) * 1000);
  }
  gsSyncFlip(screen().gs);
  gsQueueExec(screen().gs);
  screen().lastPresentMs = clockNow();
  // The flag moves on, so the spacing applies only to the present after a frame with outlines.
  screen().prevDrewOutline = screen().drewOutline;
  screen().drewOutline = 0;
}
