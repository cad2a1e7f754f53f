// The console's region, read once from the ROM version text (and kept in the
// launch part of the program's state).
#pragma once

enum : int { VIDEO_NTSC = 1, VIDEO_PAL = 2 };

struct ConsoleRegion {
  char romVersion[16];  // at most 15 characters
  char letter;          // 'A', 'C', 'E', 'I' or 'X'
  int videoStandard;    // VIDEO_NTSC or VIDEO_PAL
};

const ConsoleRegion& consoleRegion();
