// Host side of the display circuit: the CRT mode and display word the program
// sets, where the picture sits in the window, and presenting a frame.
#pragma once
#include <cstdint>

#include "platform/host/video/gs_frame.h"

struct DisplayState {
  bool crtSet = false;
  int interlace = 1;
  int mode = 2;
  int field = 0;
  bool wordSet = false;
  uint64_t word = 0;
};

// Where the frame appears in the output area (the mode's 640-wide picture):
// offset in output pixels, and the scale the magnification gives.
struct PictureGeometry {
  int x = 0;
  int y = 0;
  double scaleX = 1.0;
  double scaleY = 1.0;
};

const DisplayState& hostDisplayState();
void hostDisplayReset();
PictureGeometry pictureGeometry(const DisplayState& state, int gsMode);

// Called by the kit: waits for the next vertical blank (a frame period of the
// real or the virtual clock) and lets the script and the window move on.
void hostDisplayWaitVblank(int gsMode);
// Called by the kit once the frame of a flip is drawn: shows it.
void hostDisplayPresent(const Frame& frame);
// Handles window and input events (nothing when headless).
void hostDisplayPumpEvents();
