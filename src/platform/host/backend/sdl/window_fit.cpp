#include "platform/host/backend/sdl/window_fit.h"

#include <algorithm>
#include <cstdint>

int defaultWindowScale(int displayWidth, int displayHeight) {
  if (displayWidth <= 0 || displayHeight <= 0) return 2;
  int scale = 1;
  for (int s = 2; s <= 8; ++s) {
    // Nine tenths of the display leave room for the window's frame and the desktop's panels.
    if (int64_t(640) * s * 10 <= int64_t(displayWidth) * 9 && int64_t(448) * s * 10 <= int64_t(displayHeight) * 9)
      scale = s;
  }
  return scale;
}

FitRect fitPicture(int width, int height, int windowW, int windowH) {
  FitRect r;
  if (width <= 0 || height <= 0 || windowW <= 0 || windowH <= 0) return r;
  // Width-bound when the window is no wider, for its height, than the picture.
  if (int64_t(windowW) * height <= int64_t(windowH) * width) {
    r.w = windowW;
    r.h = int(std::max<int64_t>(1, int64_t(windowW) * height / width));
  } else {
    r.h = windowH;
    r.w = int(std::max<int64_t>(1, int64_t(windowH) * width / height));
  }
  r.x = (windowW - r.w) / 2;
  r.y = (windowH - r.h) / 2;
  return r;
}
