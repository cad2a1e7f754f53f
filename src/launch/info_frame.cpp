/*
 * Runs one information screen: every pass presents a frame and waits on the pads, and a pass that
 * reports any pressed button counts toward the end.
 */
#include "launch/info_frame.h"

#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

void runInfoScreen(void (*draw)(int presses), int presses) {
  int pressed = 0;
  bool redraw = true;
  bool redrawBefore = false;
  while (pressed < presses) {
    if (redraw || redrawBefore) draw(pressed);
    redrawBefore = redraw;
    redraw = false;
    screenPresent();
    padsWaitAny();
    if (inputPoll() && uiState().pressedMask != 0) {
      ++pressed;
      redraw = true;
    }
  }
}
