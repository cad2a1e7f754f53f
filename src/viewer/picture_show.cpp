// One picture on screen: its entry and exit transitions, the controls and the
// slide-show countdown.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/language.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"
#include "viewer/viewer_part.h"
#include "viewer/viewer_state.h"

namespace {

// The right stick cannot zoom past this. The exit transition goes up to 3 separately.
constexpr float kZoomMax = 2.75f;
constexpr float kPanLimit = 0.95f;
// 100 frames per transition, so the fade moves by 1 per frame over its range of 0-100.
constexpr int kTransitionSteps = 100;

void waitMs(int ms) { platformWaitMicros(uint64_t(ms) * 1000); }

bool zooms(int t) { return t == kTransitionZoom || t == kTransitionZoomFade; }
bool fades(int t) { return t == kTransitionFade || t == kTransitionZoomFade; }

// Zoom runs from the 3 set by showPicture down to 1 in 0.02 steps over 100 frames. The fade counts
// 1-100. Values outside 1-4 just draw the picture.
void entryTransition() {
  const int t = viewer().transition;
  if (t == kTransitionOff || t < 1 || t > 4) {
    drawPicture();
    return;
  }
  if (t == kTransitionZoom) viewer().fade = 100;
  if (t == kTransitionFade) viewer().zoom = 1;
  for (int step = 1; step <= kTransitionSteps; ++step) {
    if (zooms(t)) viewer().zoom = std::max(1.0f, viewer().zoom - 0.02f);
    if (fades(t)) viewer().fade = step;
    drawPicture();
  }
}

// Over 100 frames, the zoom rises by 0.02 per frame up to 3 and the fade drops by 1 per frame to
// 0.
void exitTransition() {
  const int t = viewer().transition;
  if (t == kTransitionOff || t < 1 || t > 4) {
    drawPicture();
    return;
  }
  for (int step = 0; step < kTransitionSteps; ++step) {
    if (zooms(t)) viewer().zoom = std::min(3.0f, viewer().zoom + 0.02f);
    if (fades(t)) viewer().fade = std::max(0, viewer().fade - 1);
    drawPicture();
  }
}

// Back to the whole picture in 35 frames.
void smoothUnzoom() {
  // 35 steps of 0.05 make 1.75, which brings back even kZoomMax (2.75) to 1.
  if (viewer().zoom == 1) return;
  for (int i = 0; i < 35; ++i) {
    viewer().zoom = std::max(1.0f, viewer().zoom - 0.05f);
    drawPicture();
  }
}

void rotateBy(int step) {
  smoothUnzoom();
  // Adding 4 keeps the result within 0-3 when stepping back: 0 with step -1 gives 3. The picture
  // is then loaded again.
  uiState().viewerPicture.rotation = (uiState().viewerPicture.rotation + step + 4) % 4;
  loadViewerPicture(viewer().picturePath);
  waitMs(500);
  drawPicture();
  viewer().countdown = viewer().timer;
}

// A pan step: outwards only while the value is inside the limits (tested
// before the change, so the last step may pass them), towards the centre
// always, so a picture panned to its edge can be brought back.
void pan(float* value, float sign) {
  // A step is scaled by stickMagnitude / 32 and shrinks as zoom grows: at magnitude 64 and zoom 1
  // it is 0.1. Panning stops the slide show.
  const bool inwards = sign * *value < 0;
  if (inwards || (*value > -kPanLimit && *value < kPanLimit)) {
    *value += sign * 0.05f / viewer().zoom * float(uiState().stickMagnitude) * 0.03125f;
    viewer().running = 0;
    drawPicture();
  }
}

// The controls; returns when the picture is to be left.
void pictureLoop() {
  // A once-a-second tick. While the show runs, the countdown falls by 1, and at 0 the loop leaves
  // with direction 0 (next in order). While paused, the countdown is held at timer. Each tick
  // redraws to update the timer text.
  uint64_t nextTick = clockNow() + 1000;
  for (;;) {
    if (clockNow() > nextTick) {
      nextTick = clockNow() + 1000;
      if (viewer().running) {
        if (--viewer().countdown <= 0) {
          viewer().direction = 0;
          return;
        }
      } else {
        viewer().countdown = viewer().timer;
      }
      drawPicture();
    }
    padWaitReady(0, 0);
    if (!inputPoll() || uiState().pressedMask == 0) {
      screenPresent();  // the picture stays; the loop keeps the frame's pace
      continue;
    }
    // Only the first matching button in this chain acts on each poll.
    const uint32_t p = uiState().pressedMask;
    // Up to 0.02 per poll at full stick (magnitude 64). The zoom can pass kZoomMax by less than
    // one step.
    const float step = 0.01f * float(uiState().stickMagnitude) * 0.03125f;
    if (p & PAD_RSTICK_UP) {
      if (viewer().zoom < kZoomMax) viewer().zoom += step;
      viewer().running = 0;
      drawPicture();
    } else if (p & PAD_RSTICK_DOWN) {
      if (viewer().zoom > 1) viewer().zoom = std::max(1.0f, viewer().zoom - step);
      viewer().running = 0;
      drawPicture();
    } else if (p & PAD_LSTICK_RIGHT) {
      pan(&viewer().panX, 1);
    } else if (p & PAD_LSTICK_LEFT) {
      pan(&viewer().panX, -1);
    } else if (p & PAD_LSTICK_DOWN) {
      pan(&viewer().panY, 1);
    } else if (p & PAD_LSTICK_UP) {
      pan(&viewer().panY, -1);
    } else if (p & PAD_RIGHT) {
      viewer().direction = 1;
      return;
    } else if (p & PAD_LEFT) {
      viewer().direction = -1;
      return;
    } else if (p & PAD_UP) {
      rotateBy(1);
    } else if (p & PAD_DOWN) {
      rotateBy(-1);
    } else if (p & PAD_R1) {
      // Both the timer and the running countdown move by 1, kept within 1-3600.
      viewer().timer = std::min(3600, viewer().timer + 1);
      waitMs(100);
      viewer().countdown = std::min(3600, viewer().countdown + 1);
      drawPicture();
    } else if (p & PAD_L1) {
      viewer().timer = std::max(1, viewer().timer - 1);
      waitMs(100);
      viewer().countdown = std::max(1, viewer().countdown - 1);
      drawPicture();
    } else if (p & PAD_R2) {
      // Transitions cycle through 1-4, wrapping at each end.
      viewer().transition = viewer().transition >= 4 ? 1 : viewer().transition + 1;
      waitMs(500);
      drawPicture();
    } else if (p & PAD_L2) {
      viewer().transition = viewer().transition <= 1 ? 4 : viewer().transition - 1;
      waitMs(500);
      drawPicture();
    } else if (p & PAD_TRIANGLE) {
      viewer().leave = 1;
      return;
    } else if (p & PAD_START) {
      smoothUnzoom();
      // Zooming back out comes first, so the show always restarts on the whole picture with a full
      // countdown.
      viewer().running = !viewer().running;
      waitMs(500);
      viewer().countdown = viewer().timer;
      drawPicture();
    } else if (p & PAD_SELECT) {
      viewerHelp();
      drawPicture();
      waitMs(500);
      // The next tick is counted from the help's close, so the time spent in the help is not
      // counted.
      nextTick = clockNow() + 1000;
    } else if (p & confirmButton()) {
      smoothUnzoom();
      uiState().viewerPicture.fullScreen = !uiState().viewerPicture.fullScreen;
      // On leaving full screen, image mode 0 loads the skin again. The picture is then loaded
      // again for its new frame.
      if (!uiState().viewerPicture.fullScreen) imageLoad(0, nullptr, 0);
      loadViewerPicture(viewer().picturePath);
      waitMs(500);
      drawPicture();
    }
  }
}

}  // namespace

void viewerHelp() {
  int longest = 0;
  for (int i = 280; i <= 286; ++i) longest = std::max(longest, int(std::strlen(lang(i))));
  for (int i = 287; i <= 288; ++i) longest = std::max(longest, int(std::strlen(lang(i))) + 3);
  const int cx = screen().width / 2, cy = screen().height / 2;
  const int left = cx - 4 * longest - 20, right = cx + 4 * longest + 16;
  fillSolid(settings().GUI_Col_1_ABGR, left, cy - 80, right, cy + 80);
  outlineBox(left, cy - 80, right, cy + 80, settings().GUI_Col_2_ABGR);
  const GsColor text = settings().GUI_Col_3_ABGR;
  const int x = left + 16;
  textOut(lang(280), x, cy - 72, text, 1);
  for (int i = 0; i < 6; ++i) textOut(lang(281 + i), x, cy - 56 + 16 * i, text, 1);
  char line[128];
  // The confirm icon follows swapKeys: 1 when the keys are swapped, 0 otherwise.
  std::snprintf(line, sizeof line, "\xff%c: %s", uiState().swapKeys ? '1' : '0', lang(287));
  textOut(line, x, cy + 40, text, 1);
  std::snprintf(line, sizeof line, "\xff" "3: %s", lang(288));
  textOut(line, x, cy + 56, text, 1);
  screenPresent();
  // Waits for any button press, presenting frames meanwhile.
  for (;;) {
    padWaitReady(0, 0);
    if (inputPoll() && uiState().pressedMask != 0) return;
    screenPresent();
  }
}

void showPicture() {
  loadViewerPicture(viewer().picturePath);
  // Starting at zoom 3 shows an empty texture window, so the zoom transitions grow the picture out
  // of its centre.
  viewer().zoom = 3;
  viewer().panX = viewer().panY = 0;
  viewer().fade = 0;
  // A picture that did not load returns before any transition or control. The caller checks
  // loaded.
  if (!uiState().viewerPicture.loaded) return;
  entryTransition();
  // Keys pressed while the picture came in are not replayed afterwards.
  inputDropTypedAhead();
  // Whatever the transition left behind, the controls start on the whole, centred, fully shown
  // picture with a full countdown.
  viewer().countdown = viewer().timer;
  viewer().fade = 100;
  viewer().panX = viewer().panY = 0;
  viewer().zoom = 1;
  drawPicture();
  pictureLoop();
  exitTransition();
  inputDropTypedAhead();
}
