// Skin pictures named in the configuration behind the launcher and the browser.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "support/picture_files.h"

using harness::TestConsole;

namespace {

// Left half one colour, right half another.
std::string halvesJpeg(int width, int height, uint32_t left, uint32_t right) {
  // Each colour's low byte goes to px[0], the next to px[1], the third to px[2], so the constants
  // below read low byte first.
  return makeJpeg(width, height, [&](int x, int, uint8_t* px) {
    // Columns below width / 2 take the left colour: for 1000 wide, columns 0 to 499.
    uint32_t c = x < width / 2 ? left : right;
    px[0] = uint8_t(c), px[1] = uint8_t(c >> 8), px[2] = uint8_t(c >> 16);
  });
}

// A PNG that cannot be read fails the check, naming the shot, and yields 0.
uint32_t pixel(const TestConsole& console, const std::string& shot, int x, int y) {
  uint32_t rgb = 0;
  EXPECT_TRUE(pngPixel(console.snapshotPng(shot), x, y, &rgb)) << shot;
  return rgb;
}

// Each channel is 0x1E or 0xC8, far enough apart to survive JPEG loss within a tolerance of 10.
constexpr uint32_t kRed = 0x1E1EC8, kBlue = 0xC81E1E, kGreen = 0x1EC81E, kYellow = 0x1EC8C8;

}  // namespace

TEST(SkinPictures, LauncherSkinAndNormalSkinBehindTheBrowser) {
  TestConsole console;
  console.init();
  // 1000 x 750 is the screen's 4:3 shape at a larger size, so it scales to cover the whole
  // 640-wide screen.
  console.writeRootFile("mass/APPS/GUI.JPG", halvesJpeg(1000, 750, kRed, kBlue));
  console.writeRootFile("mass/APPS/SKIN.JPG", halvesJpeg(320, 240, kGreen, kYellow));
  console.writeRootFile("mass/APPS/PATHFOLD.CNF",
                        "CNF_version = 3\r\nGUI_SKIN_FILE = mass:/APPS/GUI.JPG\r\n"
                        "SKIN_FILE = mass:/APPS/SKIN.JPG\r\n");
  auto r = console.run("wait 300\nsnapshot launcher\npress Circle\nwait 500\nsnapshot browser\n"
                       "press Select\nwait 500\nsnapshot back\nquit\n",
                       {"mass:/APPS/VARROW.ELF"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The launcher's skin, scaled from 1000 x 750 to the whole screen.
  EXPECT_TRUE(nearColour(pixel(console, "launcher", 40, 440), kRed, 10)) << std::hex << pixel(console, "launcher", 40, 440);
  EXPECT_TRUE(nearColour(pixel(console, "launcher", 630, 440), kBlue, 10)) << std::hex << pixel(console, "launcher", 630, 440);
  // The browser shows SKIN_FILE, enlarged, behind its list.
  EXPECT_TRUE(nearColour(pixel(console, "browser", 300, 300), kGreen, 10)) << std::hex << pixel(console, "browser", 300, 300);
  EXPECT_TRUE(nearColour(pixel(console, "browser", 600, 300), kYellow, 10)) << std::hex << pixel(console, "browser", 600, 300);
  // Back in the launcher its own skin returns.
  EXPECT_TRUE(nearColour(pixel(console, "back", 40, 440), kRed, 10)) << std::hex << pixel(console, "back", 40, 440);
}

TEST(SkinPictures, RefusedSkinLeavesThePlainBackground) {
  TestConsole console;
  console.init();
  // 1000 x 300 is far from 4:3, and this test expects the skin to be refused.
  console.writeRootFile("mass/APPS/WIDE.JPG", halvesJpeg(1000, 300, kRed, kBlue));
  console.writeRootFile("mass/APPS/PATHFOLD.CNF",
                        "CNF_version = 3\r\nGUI_SKIN_FILE = mass:/APPS/WIDE.JPG\r\n");
  auto r = console.run("wait 300\nsnapshot launcher\nquit\n", {"mass:/APPS/VARROW.ELF"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The tolerance of 40 is four times that of the accepted case, so even a faint or blended skin
  // would fail these checks.
  EXPECT_FALSE(nearColour(pixel(console, "launcher", 40, 440), kRed, 40));
  EXPECT_FALSE(nearColour(pixel(console, "launcher", 630, 440), kBlue, 40));
}
