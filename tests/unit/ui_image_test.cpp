// The area-averaging scaler, quarter turns, and JPEG files loaded into textures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/settings.h"
#include "platform/host/video/gs_host.h"
#include "support/config_console.h"
#include "support/picture_files.h"
#include "support/ui_screen.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/skin.h"
#include "ui/ui_state.h"

namespace {

std::vector<uint8_t> filled(int width, int height, uint8_t value) {
  // Rows are imageRowBytes apart, not width × 3, so the buffer size uses the padded row length.
  return std::vector<uint8_t>(size_t(imageRowBytes(width)) * size_t(height), value);
}

// Frees the output buffer imageResize allocated with std::free, even when an ASSERT leaves the
// test early.
struct Resized {
  int result = 0;
  uint8_t* pixels = nullptr;
  ~Resized() { std::free(pixels); }
};

const uint8_t* pixelAt(const uint8_t* image, int width, int x, int y) {
  // 3 bytes per pixel, rows imageRowBytes apart.
  return image + size_t(y) * size_t(imageRowBytes(width)) + size_t(x) * 3;
}

struct ShrinkCase {
  int sw, sh, w, h;
};

class WhiteShrink : public testing::TestWithParam<ShrinkCase> {};

TEST_P(WhiteShrink, GivesNearlyWhite) {
  const ShrinkCase c = GetParam();
  auto src = filled(c.sw, c.sh, 255);
  Resized r;
  r.result = imageResize(src.data(), c.sw, c.sh, &r.pixels, c.w, c.h);
  ASSERT_EQ(r.result, 1);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        int v = pixelAt(r.pixels, c.w, x, y)[ch];
        // Averaging white may lose one step to rounding, so 254 is accepted as well as 255.
        ASSERT_TRUE(v == 254 || v == 255) << x << "," << y << " = " << v;
      }
}

INSTANTIATE_TEST_SUITE_P(Factors, WhiteShrink,
                         testing::Values(ShrinkCase{1000, 750, 640, 448}, ShrinkCase{1000, 750, 640, 512},
                                         ShrinkCase{7, 5, 3, 2}, ShrinkCase{100, 100, 33, 17},
                                         ShrinkCase{2000, 100, 640, 100}, ShrinkCase{640, 448, 640, 448}));

TEST(ImageResize, RefusesOneSideGrowingWhileTheOtherShrinks) {
  auto src = filled(1000, 300, 200);
  Resized r;
  // The width shrinks from 1000 to 640 while the height grows from 300 to 448, so the call is
  // refused and no buffer is made; the second call is the reverse case.
  EXPECT_EQ(imageResize(src.data(), 1000, 300, &r.pixels, 640, 448), 0);
  EXPECT_EQ(r.pixels, nullptr);
  EXPECT_EQ(imageResize(src.data(), 1000, 300, &r.pixels, 1200, 200), 0);
  EXPECT_EQ(r.pixels, nullptr);
}

TEST(ImageResize, TwoStepsSucceedWhereOneIsRefused) {
  auto src = filled(2000, 100, 90);
  Resized once, wide, tall;
  // A single step from 2000 x 100 to 640 x 512 is refused, but shrinking only the width and then
  // growing only the height is allowed, and the value stays within one step of 90.
  EXPECT_EQ(imageResize(src.data(), 2000, 100, &once.pixels, 640, 512), 0);
  ASSERT_EQ(imageResize(src.data(), 2000, 100, &wide.pixels, 640, 100), 1);
  ASSERT_EQ(imageResize(wide.pixels, 640, 100, &tall.pixels, 640, 512), 1);
  int v = pixelAt(tall.pixels, 640, 320, 400)[1];
  EXPECT_TRUE(v == 89 || v == 90) << v;
}

TEST(ImageResize, CheckerboardHalvedIsGrey) {
  const int n = 8;
  std::vector<uint8_t> src(size_t(imageRowBytes(n)) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) std::memset(&src[size_t(y) * size_t(imageRowBytes(n)) + size_t(x) * 3], (x + y) % 2 ? 255 : 0, 3);
  Resized r;
  ASSERT_EQ(imageResize(src.data(), n, n, &r.pixels, n / 2, n / 2), 1);
  for (int y = 0; y < n / 2; ++y)
    for (int x = 0; x < n / 2; ++x) EXPECT_EQ(pixelAt(r.pixels, n / 2, x, y)[0], 127) << x << "," << y;
}

TEST(ImageResize, DoublingRepeatsEachPixelExactly) {
  std::vector<uint8_t> src(size_t(imageRowBytes(2)) * 2);
  const uint8_t values[4] = {10, 80, 160, 250};
  for (int i = 0; i < 4; ++i) std::memset(&src[size_t(i / 2) * size_t(imageRowBytes(2)) + size_t(i % 2) * 3], values[i], 3);
  Resized r;
  ASSERT_EQ(imageResize(src.data(), 2, 2, &r.pixels, 4, 4), 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(r.pixels, 4, x, y)[2], values[(y / 2) * 2 + x / 2]) << x << "," << y;
}

TEST(ImageResize, EnlargingBlendsNeighbours) {
  // Three columns to four: the middle results mix two source columns.
  std::vector<uint8_t> src(size_t(imageRowBytes(3)), 0);
  std::memset(&src[3], 255, 3);
  Resized r;
  ASSERT_EQ(imageResize(src.data(), 3, 1, &r.pixels, 4, 1), 1);
  EXPECT_EQ(pixelAt(r.pixels, 4, 0, 0)[0], 0);
  // 255 × 2730 / 4096 = 169.96, which comes out as 169.
  EXPECT_EQ(pixelAt(r.pixels, 4, 1, 0)[0], 169);  // 2730 / 4096 of white
  EXPECT_EQ(pixelAt(r.pixels, 4, 2, 0)[0], 169);
  EXPECT_EQ(pixelAt(r.pixels, 4, 3, 0)[0], 0);
}

TEST(ImageRotate, QuarterTurnsBothWays) {
  const int w = 4, h = 8;
  std::vector<uint8_t> src(size_t(w) * h * 3);
  // Every byte differs from its neighbours, so any misplaced pixel breaks the comparisons.
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 7 + 3);
  std::vector<uint8_t> turned(src.size()), back(src.size());
  // Direction 1 is a clockwise quarter turn; the result is h wide and w tall.
  imageRotate(src.data(), w, h, turned.data(), 1);
  // Clockwise: the source's bottom-left pixel lands at the top left, its top-left at the top right.
  EXPECT_EQ(0, std::memcmp(&turned[0], &src[size_t(h - 1) * w * 3], 3));
  // In the turned image, index h − 1 is the last pixel of the top row, since that image is h wide.
  EXPECT_EQ(0, std::memcmp(&turned[size_t(h - 1) * 3], &src[0], 3));
  // Turning with direction 3 restores the source exactly.
  imageRotate(turned.data(), h, w, back.data(), 3);
  EXPECT_EQ(back, src);
}

// Pictures loaded through the file service into the textures.
class ImageLoad : public testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from a fresh screen with no viewer picture and skin choice 0.
    ASSERT_TRUE(console.ok());
    uiFreshScreen();
    uiState().viewerPicture = ViewerPicture{};
    uiState().skinChoice = 0;
  }
  void TearDown() override {
    // Clears skinShown so that no later test sees a pointer left by this one.
    uiState().viewerPicture = ViewerPicture{};
    uiState().skinShown = nullptr;
  }
  void put(const std::string& name, const std::string& bytes) { console.writeHost("mass/" + name, bytes); }
  // A texel of a loaded texture, 0xBBGGRR.
  static uint32_t texel(const GsTexture& t, int x, int y) {
    const uint8_t* vram = gsHostVram();
    uint32_t word;
    // memcpy reads the 4-byte texel without assuming that the VRAM pointer is aligned; each texel
    // is 4 bytes starting at t.Vram.
    std::memcpy(&word, vram + t.Vram + (size_t(y) * t.Width + size_t(x)) * 4, 4);
    return word & 0xFFFFFF;
  }
  ConfigConsole console;
};

TEST_F(ImageLoad, SkinComesFromTheChoiceFlag) {
  const GsTexture& skin = uiState().skinTexture;
  // SKIN.JPG is mostly red and GUI.JPG mostly blue; the texel's low byte is red, so 0x1E1EC8 is
  // the skin and 0xC81E1E the launcher skin.
  put("SKIN.JPG", plainJpeg(1000, 750, 200, 30, 30));
  put("GUI.JPG", plainJpeg(320, 240, 30, 30, 200));
  std::strcpy(settings().SKIN_FILE, "mass:/SKIN.JPG");
  std::strcpy(settings().GUI_SKIN_FILE, "mass:/GUI.JPG");
  imageLoad(0, nullptr, 0);
  ASSERT_EQ(uiState().skinShown, &uiState().skinTexture);
  // The 1000 x 750 picture is scaled to the 640 x 448 skin texture.
  EXPECT_EQ(uiState().skinTexture.Width, 640u);
  EXPECT_EQ(uiState().skinTexture.Height, 448u);
  EXPECT_EQ(uiState().skinTexture.Vram, kSkinVram);
  EXPECT_TRUE(nearColour(texel(skin, 320, 200), 0x1E1EC8, 4)) << std::hex << texel(skin, 320, 200);
  // Choice 1 shows GUI_SKIN_FILE, enlarged from 320 x 240.
  uiState().skinChoice = 1;
  imageLoad(0, nullptr, 0);
  ASSERT_EQ(uiState().skinShown, &uiState().skinTexture);
  EXPECT_TRUE(nearColour(texel(skin, 600, 400), 0xC81E1E, 4)) << std::hex << texel(skin, 600, 400);
  // A configuration without a launcher skin shows SKIN_FILE everywhere.
  settings().GUI_SKIN_FILE[0] = '\0';
  imageLoad(0, nullptr, 0);
  ASSERT_EQ(uiState().skinShown, &uiState().skinTexture);
  EXPECT_TRUE(nearColour(texel(skin, 320, 200), 0x1E1EC8, 4)) << std::hex << texel(skin, 320, 200);
}

TEST_F(ImageLoad, FailuresLeaveTheSkinUnloaded) {
  // WIDE.JPG fails like the resize test: fitting it to the skin shrinks its width while growing
  // its height. The others are not a picture, cut short, missing, or an empty name.
  put("WIDE.JPG", plainJpeg(1000, 300, 200, 200, 200));
  put("BAD.JPG", "this is no picture at all");
  std::string cut = plainJpeg(400, 300, 1, 2, 3);
  put("HEAD.JPG", cut.substr(0, 10));
  for (const char* file : {"mass:/WIDE.JPG", "mass:/BAD.JPG", "mass:/HEAD.JPG", "mass:/NONE.JPG", ""}) {
    // Each round first shows a good skin, so a failure must unload it rather than leave the
    // previous one showing.
    std::strcpy(settings().SKIN_FILE, "mass:/SKIN_OK.JPG");
    put("SKIN_OK.JPG", plainJpeg(64, 64, 9, 9, 9));
    imageLoad(0, nullptr, 0);
    ASSERT_NE(uiState().skinShown, nullptr);
    std::strcpy(settings().SKIN_FILE, file);
    imageLoad(0, nullptr, 0);
    EXPECT_EQ(uiState().skinShown, nullptr) << file;
  }
}

TEST_F(ImageLoad, ViewerPictureSizesByOrientationAndScreen) {
  put("LAND.JPG", plainJpeg(1000, 750, 0, 200, 0));
  put("TALL.JPG", plainJpeg(750, 1000, 0, 200, 0));  // loses two columns
  put("ODD.JPG", plainJpeg(1003, 750, 0, 200, 0));
  struct Case {
    const char* path;
    int fullScreen, rotation;
    float tw, th, pw, ph;
  } cases[] = {
      {"mass:/LAND.JPG", 0, 0, 640, 512, 1000, 750}, {"mass:/TALL.JPG", 0, 0, 512, 640, 748, 1000},
      {"mass:/LAND.JPG", 1, 0, 928, 696, 1000, 750}, {"mass:/TALL.JPG", 1, 0, 696, 928, 748, 1000},
      {"mass:/LAND.JPG", 0, 1, 512, 640, 750, 1000}, {"mass:/LAND.JPG", 0, 3, 512, 640, 750, 1000},
      {"mass:/ODD.JPG", 0, 0, 640, 512, 1000, 750},
  };
  for (const Case& c : cases) {
    uiState().viewerPicture.fullScreen = c.fullScreen;
    uiState().viewerPicture.rotation = c.rotation;
    loadViewerPicture(c.path);
    ASSERT_EQ(uiState().viewerPicture.loaded, 1) << c.path;
    EXPECT_EQ(uiState().viewerPicture.texWidth, c.tw) << c.path << " " << c.rotation;
    EXPECT_EQ(uiState().viewerPicture.texHeight, c.th);
    EXPECT_EQ(uiState().viewerPicture.width, c.pw);
    EXPECT_EQ(uiState().viewerPicture.height, c.ph);
    // The aspect is the picture's width over its height plus a fixed amount: 1000 / 750 = 1.3333
    // becomes about 1.4286.
    EXPECT_NEAR(uiState().viewerPicture.aspect, c.pw / c.ph + 0.095238097f, 1e-5);
    // A full-screen picture goes where the skin lives, and otherwise to the picture area.
    EXPECT_EQ(uiState().viewerPicture.texture.Vram, c.fullScreen ? kSkinVram : kPictureVram);
  }
}

TEST_F(ImageLoad, GreyCmykAndProgressiveFilesShowInColour) {
  JpegMake grey;
  grey.components = 1;
  put("GREY.JPG", makeJpeg(
                      256, 200, [](int, int, uint8_t* px) { px[0] = 100; }, grey));
  JpegMake cmyk;
  cmyk.components = 4;
  put("CMYK.JPG", makeJpeg(
                      256, 200, [](int, int, uint8_t* px) { px[0] = 255, px[1] = 0, px[2] = 0, px[3] = 255; }, cmyk));
  JpegMake progressive;
  progressive.progressive = true;
  put("PROG.JPG", makeJpeg(
                      256, 200,
                      [](int x, int, uint8_t* px) {
                        // The left half is red and the right half blue, so the two texels checked
                        // must land on opposite sides.
                        px[0] = x < 128 ? 250 : 0, px[1] = 0, px[2] = x < 128 ? 0 : 250;
                      },
                      progressive));
  loadViewerPicture("mass:/GREY.JPG");
  ASSERT_EQ(uiState().viewerPicture.loaded, 1);
  EXPECT_TRUE(nearColour(texel(uiState().viewerPicture.texture, 300, 300), 0x646464, 3));
  loadViewerPicture("mass:/CMYK.JPG");
  ASSERT_EQ(uiState().viewerPicture.loaded, 1);
  EXPECT_TRUE(nearColour(texel(uiState().viewerPicture.texture, 300, 300), 0x0000FF, 6))
      << std::hex << texel(uiState().viewerPicture.texture, 300, 300);
  loadViewerPicture("mass:/PROG.JPG");
  ASSERT_EQ(uiState().viewerPicture.loaded, 1);
  EXPECT_TRUE(nearColour(texel(uiState().viewerPicture.texture, 100, 300), 0x0000FA, 8));
  EXPECT_TRUE(nearColour(texel(uiState().viewerPicture.texture, 600, 300), 0xFA0000, 8));
}

TEST_F(ImageLoad, LargePictureDecodedReducedKeepsItsSize) {
  // 4000 x 3000 decodes at 1/4 (1000 x 750) for a 640 x 512 texture; the title keeps the full size.
  put("BIG.JPG", makeJpeg(4000, 3000, [](int x, int, uint8_t* px) {
        px[0] = x < 2000 ? 240 : 10, px[1] = 10, px[2] = 10;
      }));
  loadViewerPicture("mass:/BIG.JPG");
  ASSERT_EQ(uiState().viewerPicture.loaded, 1);
  EXPECT_EQ(uiState().viewerPicture.width, 4000);
  EXPECT_EQ(uiState().viewerPicture.height, 3000);
  // The split at 2000 of 4000 falls at x = 320 of 640, so x 100 is on the red side and x 540 on
  // the dark side.
  EXPECT_TRUE(nearColour(texel(uiState().viewerPicture.texture, 100, 256), 0x0A0AF0, 8));
  EXPECT_TRUE(nearColour(texel(uiState().viewerPicture.texture, 540, 256), 0x0A0A0A, 8));
  // Thumbnail slot 0 gets a 64 x 32 texture from the same file.
  EXPECT_EQ(loadThumbnail("mass:/BIG.JPG", 0), 1);
  EXPECT_EQ(uiState().thumbTextures[0].Width, 64u);
  EXPECT_EQ(uiState().thumbTextures[0].Height, 32u);
}

TEST_F(ImageLoad, PicturesAskingFarMoreWorkThanTheirLengthArePassedOver) {
  JpegMake progressive;
  progressive.progressive = true;
  const std::string photo = plainJpeg(4000, 3000, 200, 30, 30, progressive);  // ten scans, about 70 KB
  put("PHOTO.JPG", photo);
  // Each repeated scan is one more pass over all twelve million pixels.
  put("SCANS.JPG", repeatLastScan(photo, 100));
  // A small picture whose scans never end.
  put("TINY.JPG", repeatLastScan(plainJpeg(64, 48, 200, 30, 30, progressive), 2000));
  // 900 million pixels declared over 5 KB of data.
  put("HUGE.JPG", withDeclaredSize(plainJpeg(640, 480, 200, 30, 30), 30000, 30000));
  struct Case {
    const char* path;
    int loads;
  } cases[] = {{"mass:/PHOTO.JPG", 1}, {"mass:/SCANS.JPG", 0}, {"mass:/TINY.JPG", 0}, {"mass:/HUGE.JPG", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    loadViewerPicture(c.path);
    EXPECT_EQ(uiState().viewerPicture.loaded, c.loads);
    EXPECT_EQ(loadThumbnail(c.path, 0), c.loads);
    std::strcpy(settings().SKIN_FILE, c.path);
    imageLoad(0, nullptr, 0);
    EXPECT_EQ(uiState().skinShown != nullptr, c.loads == 1);
  }
}

TEST_F(ImageLoad, FailedPictureKeepsTheLastTexture) {
  put("OK.JPG", plainJpeg(200, 100, 5, 6, 7));
  // Bytes that fail to decode partway through.
  put("BAD.JPG", "\xFF\xD8\xFF\xE0 broken");
  loadViewerPicture("mass:/OK.JPG");
  ASSERT_EQ(uiState().viewerPicture.loaded, 1);
  GsTexture before = uiState().viewerPicture.texture;
  loadViewerPicture("mass:/BAD.JPG");
  EXPECT_EQ(uiState().viewerPicture.loaded, 0);
  // The failed load clears loaded but leaves the texture where the last good picture put it.
  EXPECT_EQ(uiState().viewerPicture.texture.Vram, before.Vram);
  // Thumbnails report each file on its own: in slot 1 the bad one gives 0 and the good one 1.
  EXPECT_EQ(loadThumbnail("mass:/BAD.JPG", 1), 0);
  EXPECT_EQ(loadThumbnail("mass:/OK.JPG", 1), 1);
}

}  // namespace
