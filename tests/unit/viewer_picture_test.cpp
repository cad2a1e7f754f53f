// The picture display's texture window and timer text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/language.h"
#include "viewer/viewer_state.h"

TEST(PictureWindow, ZoomAndPanChooseTheTexturePart) {
  struct Case {
    float zoom, panX, panY;
    TextureWindow want;
  } cases[] = {
      {1, 0.5f, 0.5f, {0, 0, 640, 512}},            // the whole texture; pan does nothing
      {1.5f, 0, 0, {80, 64, 560, 448}},             // the middle three quarters
      {2.75f, 0, 0, {280, 224, 360, 288}},          // the zoom limit: an eighth each way
      {2.75f, 0.95f, -0.95f, {546, 11.2f, 626, 75.2f}},  // panned to the right and up
      {1.2f, -0.95f, 0, {1.6f, 25.6f, 577.6f, 486.4f}},  // panned left by 0.95 of the margin
  };
  for (const Case& c : cases) {
    TextureWindow w = textureWindow(640, 512, c.zoom, c.panX, c.panY);
    EXPECT_NEAR(w.left, c.want.left, 0.01) << c.zoom << " " << c.panX;
    EXPECT_NEAR(w.top, c.want.top, 0.01) << c.zoom << " " << c.panY;
    EXPECT_NEAR(w.right, c.want.right, 0.01) << c.zoom << " " << c.panX;
    EXPECT_NEAR(w.bottom, c.want.bottom, 0.01) << c.zoom << " " << c.panY;
  }
}

TEST(PictureWindow, TimerTextInSecondsOrMinutes) {
  installDefaultLanguage();
  char text[128];
  formatTimerText(text, sizeof text, 5);
  EXPECT_STREQ(text, "Timer: 5 sec  Transition: ");
  formatTimerText(text, sizeof text, 75);
  EXPECT_STREQ(text, "Timer: 1 m 15 sec  Transition: ");
  EXPECT_STREQ(transitionName(1), "Off");
  EXPECT_STREQ(transitionName(4), "Zoom+Fade");
}
