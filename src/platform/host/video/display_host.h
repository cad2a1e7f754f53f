// Host side of the display circuit: the CRT mode and display word the program
// sets, where the picture sits in the window, and presenting a frame.
#pragma once
#include <cstdint>

#include "platform/host/video/gs_frame.h"

// The display's part of the host's state: what the program set.
struct DisplayState {
  bool crtSet = false;
  int interlace = 1;
  int mode = 2;
  int field = 0;
  bool wordSet = false;
  uint64_t word = 0;
};

const DisplayState& hostDisplayState();
PictureGeometry pictureGeometry(const DisplayState& state, int gsMode);

// Called by the kit: waits for the next vertical blank of the mode in force
// (a frame period of the backend's time).
void hostDisplayWaitVblank(int gsMode);
// Called by the kit once the frame of a flip is drawn: the backend shows it
// where the display settings place it.
void hostDisplayPresent(const Frame& frame);
