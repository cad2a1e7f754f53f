// Where the display word puts the picture in the window.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/gs.h"
#include "platform/host/system/host_state.h"
#include "platform/host/video/display_host.h"

namespace {

// Packs dx from bit 0, dy from bit 12, magh from bit 23, magv from bit 27, 2559 at bit 32 and
// height - 1 at bit 44; a height of 448 stores 447.
uint64_t word(int dx, int dy, int magh, int magv, int height) {
  return uint64_t(dx) | uint64_t(dy) << 12 | uint64_t(magh) << 23 | uint64_t(magv) << 27 | uint64_t(2559) << 32 |
         uint64_t(height - 1) << 44;
}

// The first five words are the default position for each mode and give offset 0 and scale 1; the
// last three show how moving and magnifying change that.
TEST(DisplayGeometry, DefaultPositionsFillTheWindowAndOthersMoveOrScaleIt) {
  struct Case {
    int interlace, mode;
    uint64_t word;
    int x, y;
    double sx, sy;
  } cases[] = {
      {1, GS_MODE_NTSC, word(632, 50, 3, 0, 448), 0, 0, 1, 1},
      {0, GS_MODE_NTSC, word(632, 26, 3, 0, 224), 0, 0, 1, 1},
      {1, GS_MODE_PAL, word(652, 72, 3, 0, 512), 0, 0, 1, 1},
      {0, GS_MODE_PAL, word(652, 37, 3, 0, 256), 0, 0, 1, 1},
      {0, GS_MODE_VGA_640_60, word(270, 50, 1, 0, 448), 0, 0, 1, 1},
      {1, GS_MODE_NTSC, word(672, 60, 3, 0, 448), 10, 10, 1, 1},   // 40 clocks = 10 pixels right
      {0, GS_MODE_NTSC, word(632, 30, 3, 0, 224), 0, 8, 1, 1},     // a progressive line is two rows
      {1, GS_MODE_NTSC, word(632, 50, 1, 1, 448), 0, 0, 0.5, 2},   // magnification scales
  };
  for (const Case& c : cases) {
    HostStateScope fresh;  // a display the program has set nothing on
    // Interlaced modes are set to field mode and progressive modes to frame mode.
    displaySetCrt(c.interlace, c.mode, c.interlace ? GS_FIELD : GS_FRAME);
    displaySetWord(c.word);
    PictureGeometry g = pictureGeometry(hostDisplayState(), c.mode);
    EXPECT_EQ(g.x, c.x) << c.mode << " " << c.word;
    EXPECT_EQ(g.y, c.y) << c.mode << " " << c.word;
    EXPECT_DOUBLE_EQ(g.scaleX, c.sx);
    EXPECT_DOUBLE_EQ(g.scaleY, c.sy);
  }
}

}  // namespace
