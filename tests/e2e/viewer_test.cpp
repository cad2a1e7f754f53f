// The picture viewer end to end: browsing, a picture windowed and full screen,
// rotation, zoom and pan, thumbnails, the slide show and undecodable files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/picture_files.h"

using harness::hasLineContaining;
using harness::TestConsole;

namespace {

std::string dump(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// A console started from its USB stick, whose Square slot opens the viewer.
struct ViewerConsole {
  TestConsole console;
  explicit ViewerConsole(const std::string& cnf = "JpgView_Trans = 1\n") {
    console.init();
    console.writeRootFile("mass/BOOT/PATHFOLD.CNF", "CNF_version = 3\nLK_Square_E1 = MISC/JpgViewer\n" + cnf);
  }
  void put(const std::string& path, const std::string& bytes) { console.writeRootFile("mass/" + path, bytes); }
  harness::RunResult run(const std::string& script) {
    return console.run("wait 300\npress Square\nwait 200\n" + script + "quit\n", {"mass:/BOOT/VARROW.ELF"});
  }
  std::vector<std::string> text(const std::string& shot) const { return console.snapshotText(shot); }
  uint32_t pixel(const std::string& shot, int x, int y) const {
    uint32_t rgb = 0;
    EXPECT_TRUE(pngPixel(console.snapshotPng(shot), x, y, &rgb)) << shot;
    return rgb;
  }
};

// From the device list into mass:/ (the fifth device), then into its entry
// `entry` (".." is 0, BOOT 1), which is then opened.
std::string intoMassEntry(int entry) {
  std::string s = "press Down\npress Down\npress Down\npress Down\npress Circle\nwait 100\n";
  for (int i = 0; i < entry; ++i) s += "press Down\n";
  return s + "press Circle\nwait 200\n";
}

constexpr uint32_t kGreen = 0x20D020, kRed = 0x2020D0, kBlue = 0xD02020;

}  // namespace

TEST(PictureViewer, LandscapeWindowedThenFullScreen) {
  ViewerConsole v;
  v.put("PICS/LAND.JPG", plainJpeg(1000, 750, 0x20, 0xD0, 0x20));
  auto r = v.run(intoMassEntry(2) + "press Down\npress Circle\nwait 300\nsnapshot window\n"
                 "press Circle\nwait 800\nsnapshot full\npress Triangle\nwait 300\nsnapshot back\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto window = v.text("window");
  EXPECT_TRUE(hasLineContaining(window, "Jpg Viewer  Picture: LAND.JPG  Size: 1000*750")) << dump(window);
  EXPECT_TRUE(hasLineContaining(window, "Timer: 5 sec  Transition: Off")) << dump(window);
  // Aspect 1000 / 750 + 0.0952 in the 608 x 362 area: margins of 45 pixels left and right.
  EXPECT_TRUE(nearColour(v.pixel("window", 64, 230), kGreen, 12)) << std::hex << v.pixel("window", 64, 230);
  EXPECT_TRUE(nearColour(v.pixel("window", 575, 230), kGreen, 12));
  EXPECT_TRUE(nearColour(v.pixel("window", 58, 230), 0, 4)) << std::hex << v.pixel("window", 58, 230);
  EXPECT_TRUE(nearColour(v.pixel("window", 582, 230), 0, 4));
  EXPECT_TRUE(nearColour(v.pixel("window", 320, 52), kGreen, 12));
  // Full screen: the same aspect fills all of 640 x 448, and no title is drawn.
  auto full = v.text("full");
  EXPECT_FALSE(hasLineContaining(full, "Size:")) << dump(full);
  EXPECT_TRUE(nearColour(v.pixel("full", 1, 1), kGreen, 12));
  EXPECT_TRUE(nearColour(v.pixel("full", 638, 446), kGreen, 12));
  // Triangle goes back to the folder, which lists the picture.
  auto back = v.text("back");
  EXPECT_TRUE(hasLineContaining(back, "Jpg Viewer Path: mass:/PICS/")) << dump(back);
  EXPECT_TRUE(hasLineContaining(back, "LAND.JPG")) << dump(back);
}

TEST(PictureViewer, RotationTurnsThePictureAndItsSize) {
  ViewerConsole v;
  // Left half red, right half blue: turned clockwise, red is on top.
  v.put("PICS/HALF.JPG", makeJpeg(1000, 752, [](int x, int, uint8_t* px) {
          px[0] = x < 500 ? 0xD0 : 0x20, px[1] = 0x20, px[2] = x < 500 ? 0x20 : 0xD0;
        }));
  auto r = v.run(intoMassEntry(2) + "press Down\npress Circle\nwait 300\npress Up\nwait 1000\nsnapshot turned\n"
                 "press Down\nwait 1000\nsnapshot again\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto turned = v.text("turned");
  EXPECT_TRUE(hasLineContaining(turned, "Size: 752*1000")) << dump(turned);
  // Portrait aspect 752 / 1000 + 0.0952: the picture is 306 pixels wide, centred.
  EXPECT_TRUE(nearColour(v.pixel("turned", 320, 60), kRed, 12)) << std::hex << v.pixel("turned", 320, 60);
  EXPECT_TRUE(nearColour(v.pixel("turned", 320, 400), kBlue, 12)) << std::hex << v.pixel("turned", 320, 400);
  EXPECT_TRUE(nearColour(v.pixel("turned", 160, 230), 0, 4));
  EXPECT_TRUE(nearColour(v.pixel("turned", 480, 230), 0, 4));
  auto again = v.text("again");
  EXPECT_TRUE(hasLineContaining(again, "Size: 1000*752")) << dump(again);
  EXPECT_TRUE(nearColour(v.pixel("again", 100, 230), kRed, 12));
  EXPECT_TRUE(nearColour(v.pixel("again", 540, 230), kBlue, 12));
}

TEST(PictureViewer, ZoomAndPanStopAtTheirLimits) {
  ViewerConsole v("JpgView_Trans = 1\nJpgView_Full = 1\n");
  // Red grows from left to right: the picture's left and right columns tell the window.
  v.put("PICS/RAMP.JPG", makeJpeg(1024, 768, [](int x, int, uint8_t* px) {
          px[0] = uint8_t(x * 255 / 1023), px[1] = 0, px[2] = 0;
        }));
  // Zoomed to 2.75, panned to the right edge, then all the way back to the left.
  auto r = v.run(intoMassEntry(2) + "press Down\npress Circle\nwait 300\nstick right 128 0 8000\nwait 100\n"
                 "snapshot zoomed\nstick left 255 128 8000\nwait 100\nsnapshot panned\n"
                 "stick left 0 128 8000\nwait 100\nsnapshot back\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto red = [&](const char* shot, int x) { return int(v.pixel(shot, x, 224) & 0xFF); };
  // Zoom 2.75 shows texture columns 43.75 % to 56.25 %.
  EXPECT_NEAR(red("zoomed", 1), 112, 8);
  EXPECT_NEAR(red("zoomed", 638), 143, 8);
  // Panned right to 0.95 or one step past: columns from about 85 % to 98 %.
  EXPECT_NEAR(red("panned", 1), 219, 10);
  EXPECT_NEAR(red("panned", 638), 250, 6);
  // From the edge the pan comes back and on to -0.95 or one step past: columns from about 1 % to 15 %.
  EXPECT_NEAR(red("back", 1), 4, 6);
  EXPECT_NEAR(red("back", 638), 35, 8);
}

TEST(PictureViewer, ThumbnailsOfThirtyPictures) {
  ViewerConsole v;
  for (int i = 1; i <= 30; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "PICS/P%02d.JPG", i);
    v.put(name, plainJpeg(400, 300, uint8_t(i * 8), 0x80, 0xF0 - i * 4));
  }
  auto r = v.run(intoMassEntry(2) + "press Square\nwait 200\nsnapshot first\npress Right\nwait 200\n"
                 "snapshot paged\npress Right\nwait 200\nsnapshot again\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto first = v.text("first");
  EXPECT_TRUE(hasLineContaining(first, "\\xff2:List")) << dump(first);
  // Four rows 86 pixels apart; names under the boxes, the cursor's in colour 3.
  EXPECT_TRUE(hasLineContaining(first, "00000060 ../")) << dump(first);
  EXPECT_TRUE(hasLineContaining(first, "P01.JPG")) << dump(first);
  EXPECT_TRUE(hasLineContaining(first, "P03.JPG")) << dump(first);
  EXPECT_FALSE(hasLineContaining(first, "P04.JPG")) << dump(first);
  // The first picture's thumbnail fills its box.
  EXPECT_TRUE(nearColour(v.pixel("first", 76, 71 + 86 + 27), 0xEC8008, 14))
      << std::hex << v.pixel("first", 76, 71 + 86 + 27);
  // Right pages down by three: the cursor on P03 at the bottom of the page.
  auto paged = v.text("paged");
  EXPECT_TRUE(hasLineContaining(paged, "00000060 P03.JPG")) << dump(paged);
  EXPECT_FALSE(hasLineContaining(paged, "P04.JPG")) << dump(paged);
  // Again: the cursor on P06, the thumbnails loaded on the way.
  auto again = v.text("again");
  EXPECT_TRUE(hasLineContaining(again, "00000060 P06.JPG")) << dump(again);
  EXPECT_TRUE(hasLineContaining(again, "P03.JPG")) << dump(again);
  EXPECT_TRUE(nearColour(v.pixel("again", 76, 71 + 3 * 86 + 27), 0xD88030, 14))
      << std::hex << v.pixel("again", 76, 71 + 3 * 86 + 27);
  EXPECT_TRUE(nearColour(v.pixel("again", 76, 71 + 27), 0xE48018, 14))
      << std::hex << v.pixel("again", 76, 71 + 27);
}

TEST(PictureViewer, SlideShowStepsWithItsTimer) {
  ViewerConsole v("JpgView_Trans = 1\nJpgView_Timer = 3\n");
  v.put("PICS/A.JPG", plainJpeg(200, 150, 0xD0, 0x20, 0x20));
  v.put("PICS/B.JPG", plainJpeg(200, 150, 0x20, 0xD0, 0x20));
  v.put("PICS/C.JPG", plainJpeg(200, 150, 0x20, 0x20, 0xD0));
  auto r = v.run(intoMassEntry(2) + "press Start\nwait 1500\nsnapshot a\nwait 3000\nsnapshot b\nwait 3000\n"
                 "snapshot c\nwait 3000\nsnapshot again\npress Triangle\nwait 300\nsnapshot list\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto a = v.text("a");
  EXPECT_TRUE(hasLineContaining(a, "Picture: A.JPG")) << dump(a);
  EXPECT_TRUE(hasLineContaining(a, "Timer: 2 sec")) << dump(a);
  EXPECT_TRUE(hasLineContaining(v.text("b"), "Picture: B.JPG")) << dump(v.text("b"));
  EXPECT_TRUE(hasLineContaining(v.text("c"), "Picture: C.JPG")) << dump(v.text("c"));
  EXPECT_TRUE(hasLineContaining(v.text("again"), "Picture: A.JPG")) << dump(v.text("again"));
  EXPECT_TRUE(hasLineContaining(v.text("list"), "Jpg Viewer Path: mass:/PICS/")) << dump(v.text("list"));
}

TEST(PictureViewer, FolderOfUndecodableFilesEndsTheViewing) {
  ViewerConsole v;
  v.put("XBAD/A.JPG", "not a picture");
  v.put("XBAD/B.JPG", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
  v.put("XBAD/C.JPG", "");
  auto r = v.run(intoMassEntry(2) + "press Down\npress Circle\nwait 500\nsnapshot viewed\npress Start\nwait 500\n"
                 "snapshot slides\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.timedOut);
  for (const char* shot : {"viewed", "slides"}) {
    auto lines = v.text(shot);
    EXPECT_TRUE(hasLineContaining(lines, "Jpg Viewer Path: mass:/XBAD/")) << shot << "\n" << dump(lines);
    EXPECT_TRUE(hasLineContaining(lines, "A.JPG")) << dump(lines);
  }
}

TEST(PictureViewer, GreyAndProgressivePicturesShow) {
  ViewerConsole v;
  JpegMake grey;
  grey.components = 1;
  v.put("PICS/GREY.JPG", makeJpeg(
                             640, 480, [](int, int, uint8_t* px) { px[0] = 0xB0; }, grey));
  JpegMake progressive;
  progressive.progressive = true;
  v.put("PICS/PROG.JPG", plainJpeg(640, 480, 0xD0, 0x20, 0x20, progressive));
  auto r = v.run(intoMassEntry(2) + "press Down\npress Circle\nwait 300\nsnapshot grey\npress Right\nwait 300\n"
                 "snapshot progressive\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(hasLineContaining(v.text("grey"), "Picture: GREY.JPG  Size: 640*480")) << dump(v.text("grey"));
  EXPECT_TRUE(nearColour(v.pixel("grey", 320, 230), 0xB0B0B0, 6));
  EXPECT_TRUE(hasLineContaining(v.text("progressive"), "Picture: PROG.JPG")) << dump(v.text("progressive"));
  EXPECT_TRUE(nearColour(v.pixel("progressive", 320, 230), kRed, 12));
}

TEST(PictureViewer, GoingUpSelectsTheFolderLeftAndTheTimerStaysUnsaved) {
  ViewerConsole v;
  v.put("PICS/2004/A.JPG", plainJpeg(64, 48, 0x80, 0x80, 0x80));
  auto r = v.run("press Start\nwait 200\nsnapshot devices\n" + intoMassEntry(2) +
                 "press Down\npress Circle\nwait 200\nsnapshot inside\npress Triangle\nwait 200\nsnapshot pics\n"
                 "press Triangle\nwait 200\nsnapshot mass\npress Triangle\nwait 200\nsnapshot root\n"
                 "press R1\npress R1\npress R1\nwait 100\npress Select\nwait 300\npress Square\nwait 300\n"
                 "snapshot again\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Start in the device list does nothing.
  auto devices = v.text("devices");
  EXPECT_TRUE(hasLineContaining(devices, "00000060 mc0:")) << dump(devices);
  EXPECT_TRUE(hasLineContaining(v.text("inside"), "Path: mass:/PICS/2004/")) << dump(v.text("inside"));
  auto pics = v.text("pics");
  EXPECT_TRUE(hasLineContaining(pics, "Path: mass:/PICS/")) << dump(pics);
  EXPECT_TRUE(hasLineContaining(pics, "00000060 2004/")) << dump(pics);
  EXPECT_TRUE(hasLineContaining(v.text("mass"), "00000060 PICS/")) << dump(v.text("mass"));
  EXPECT_TRUE(hasLineContaining(v.text("root"), "00000060 mass:/")) << dump(v.text("root"));
  // The timer set in the viewer is kept in the settings, not in the file.
  EXPECT_TRUE(hasLineContaining(v.text("again"), "L1/R1:8sec")) << dump(v.text("again"));
  EXPECT_EQ(harness::readFile(v.console.root() + "/mass/BOOT/PATHFOLD.CNF").find("JpgView_Timer = 8"),
            std::string::npos);
}

TEST(PictureViewer, FadeTransitionBrightensThePicture) {
  ViewerConsole v("JpgView_Trans = 3\n");
  v.put("PICS/W.JPG", plainJpeg(400, 300, 0xF0, 0xF0, 0xF0));
  // A fade of 100 frames: half-way the picture is at half brightness.
  auto r = v.run(intoMassEntry(2) + "press Down\nhold Circle 100\nwait 750\nsnapshot half\nwait 2000\nsnapshot whole\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const int half = int(v.pixel("half", 320, 230) & 0xFF), whole = int(v.pixel("whole", 320, 230) & 0xFF);
  EXPECT_GT(half, 40) << half;
  EXPECT_LT(half, 200) << half;
  EXPECT_NEAR(whole, 0xF0, 6);
  EXPECT_TRUE(hasLineContaining(v.text("whole"), "Transition: Fade")) << dump(v.text("whole"));
}

// Keys typed on the desktop keyboard while a transition runs are not read
// then; acted on afterwards one by one they would keep the pictures changing
// long after the last press. Three quick presses of Right move on once.
TEST(PictureViewer, KeysPressedDuringATransitionAreNotReplayedLate) {
  ViewerConsole v("JpgView_Trans = 2\n");  // Zoom: 100 frames in and 100 out, 1.7 s each
  for (const char* name : {"A", "B", "C", "D"})
    v.put(std::string("PICS/") + name + ".JPG", plainJpeg(200, 150, 0x20, 0xD0, 0x20));
  auto r = v.run(intoMassEntry(2) + "press Down\npress Circle\nwait 4000\nsnapshot first\n"
                 "keydown Right\nwait 100\nkeydown Right\nwait 100\nkeydown Right\n"
                 "wait 5000\nsnapshot soon\nwait 8000\nsnapshot later\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(hasLineContaining(v.text("first"), "Picture: A.JPG")) << dump(v.text("first"));
  EXPECT_TRUE(hasLineContaining(v.text("soon"), "Picture: B.JPG")) << dump(v.text("soon"));
  EXPECT_TRUE(hasLineContaining(v.text("later"), "Picture: B.JPG")) << dump(v.text("later"));
}
