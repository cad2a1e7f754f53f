// The rasteriser and the kit around it, where the pixels are the point.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/gs.h"
#include "platform/host/video/gs_frame.h"
#include "platform/host/video/gs_host.h"

namespace {

constexpr uint32_t kRed = 0x800000FFu;
constexpr uint32_t kBlue = 0x80FF0000u;

Frame smallFrame(int w = 16, int h = 8) {
  Frame f;
  frameResize(f, w, h);
  return f;
}

TEST(GsRaster, SpriteCoversHalfOpenSpan) {
  struct Case {
    float x1, y1, x2, y2;
    int firstX, lastX, firstY, lastY;  // covered: first <= v < last
  } cases[] = {
      {2, 1, 5, 3, 2, 5, 1, 3},
      {5, 3, 2, 1, 2, 5, 1, 3},            // corners in either order
      {2.5f, 1.2f, 5.5f, 3.0f, 3, 6, 2, 3},  // sub-pixel corners round up
      {-4, -4, 3, 2, 0, 3, 0, 2},          // clipped at the top left
      {14, 6, 40, 40, 14, 16, 6, 8},       // clipped at the bottom right
      {3, 3, 3, 6, 0, 0, 0, 0},            // empty
  };
  for (const Case& c : cases) {
    Frame f = smallFrame();
    frameSprite(f, c.x1, c.y1, c.x2, c.y2, kRed, DrawMode{});
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        bool inside = x >= c.firstX && x < c.lastX && y >= c.firstY && y < c.lastY;
        ASSERT_EQ(f.at(x, y), inside ? kRed : 0u) << "sprite " << c.x1 << "," << c.y1 << " - " << c.x2 << ","
                                                  << c.y2 << " at " << x << "," << y;
      }
    }
  }
}

TEST(GsRaster, NonFiniteCornersDrawNothing) {
  Frame f = smallFrame();
  float nan = std::numeric_limits<float>::quiet_NaN();
  frameSprite(f, nan, 0, 4, 4, kRed, DrawMode{});
  frameLine(f, 0, 0, std::numeric_limits<float>::infinity(), 4, kRed, DrawMode{});
  for (uint32_t p : f.pixels) ASSERT_EQ(p, 0u);
}

TEST(GsRaster, ModulationPerChannel) {
  EXPECT_EQ(modulatePixel(0x80112233u, 0x80808080u), 0x80112233u);  // 0x80 leaves it unchanged
  EXPECT_EQ(modulatePixel(0x80808080u, 0x80404040u), 0x80404040u);  // half
  EXPECT_EQ(modulatePixel(0x80F0F0F0u, 0x80FFFFFFu), 0x80FFFFFFu);  // doubled, clamped
  EXPECT_EQ(modulatePixel(0x40102030u, 0x80800000u), 0x40100000u);  // only blue kept, alpha too
}

TEST(GsRaster, AlphaBlend) {
  EXPECT_EQ(blendPixel(0x80FFFFFFu, 0x00000000u), 0x80FFFFFFu);  // opaque
  EXPECT_EQ(blendPixel(0x40FFFFFFu, 0x00000000u), 0x407F7F7Fu);  // half over black
  EXPECT_EQ(blendPixel(0x00FFFFFFu, 0x00102030u), 0x00102030u);  // transparent
  EXPECT_EQ(blendPixel(0x40000000u, 0x00FFFFFFu), 0x407F7F7Fu);  // half black over white

  Frame f = smallFrame();
  frameFill(f, 0x80000000u);
  frameSprite(f, 0, 0, 4, 4, 0x40FFFFFFu, DrawMode{true, false});
  EXPECT_EQ(f.at(1, 1) & 0xFFFFFF, 0x7F7F7Fu);
  frameSprite(f, 0, 0, 4, 4, 0x40FFFFFFu, DrawMode{false, false});  // blending off: replaced
  EXPECT_EQ(f.at(1, 1), 0x40FFFFFFu);
}

TEST(GsRaster, TexturedSpriteNearestAndModulated) {
  // A 2x2 texture stretched onto 4x4: each texel covers a 2x2 block.
  std::vector<uint32_t> texels = {kRed, kBlue, kBlue, kRed};
  TexView tex{texels.data(), 2, 2};
  Frame f = smallFrame();
  frameTexturedSprite(f, tex, 4, 2, 0, 0, 8, 6, 2, 2, 0x80808080u, DrawMode{});
  EXPECT_EQ(f.at(4, 2), kRed);
  EXPECT_EQ(f.at(5, 3), kRed);
  EXPECT_EQ(f.at(6, 2), kBlue);
  EXPECT_EQ(f.at(7, 5), kRed);
  EXPECT_EQ(f.at(4, 5), kBlue);
  EXPECT_EQ(f.at(8, 2), 0u);

  // Modulated to half brightness.
  frameTexturedSprite(f, tex, 0, 0, 0, 0, 2, 2, 2, 2, 0x80404040u, DrawMode{});
  EXPECT_EQ(f.at(0, 0), 0x8000007Fu);
}

TEST(GsRaster, LineStopsBeforeItsEnd) {
  Frame f = smallFrame();
  frameLine(f, 1, 2, 6, 2, kRed, DrawMode{});
  for (int x = 0; x < f.width; ++x) EXPECT_EQ(f.at(x, 2), x >= 1 && x < 6 ? kRed : 0u) << x;
  frameLine(f, 0, 0, 3, 3, kBlue, DrawMode{});
  EXPECT_EQ(f.at(0, 0), kBlue);
  EXPECT_EQ(f.at(2, 2), kBlue);
  EXPECT_EQ(f.at(3, 3), 0u);
}

class GsKit : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = gsInit(1536 * 1024, 256 * 1024);
    gsScreenInit(gs);
  }
  GsContext* gs = nullptr;
};

TEST_F(GsKit, VramAllocationRoundsAndRefusesOverflow) {
  gs->VramPointer = 0x1000;
  EXPECT_EQ(gsVramAlloc(gs, 1, GS_ALLOC_TEXTURE), 0x1000u);
  EXPECT_EQ(gs->VramPointer, 0x1100u);
  EXPECT_EQ(gsVramAlloc(gs, 256, GS_ALLOC_TEXTURE), 0x1100u);
  EXPECT_EQ(gs->VramPointer, 0x1200u);

  // Up to the last byte is fine; one block more is not.
  gs->VramPointer = GS_VRAM_SIZE - 512;
  EXPECT_EQ(gsVramAlloc(gs, 512, GS_ALLOC_TEXTURE), GS_VRAM_SIZE - 512);
  gs->VramPointer = GS_VRAM_SIZE - 512;
  testing::internal::CaptureStdout();
  EXPECT_EQ(gsVramAlloc(gs, 513, GS_ALLOC_TEXTURE), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Not enough VRAM for this allocation!\n");
  EXPECT_EQ(gs->VramPointer, GS_VRAM_SIZE - 512);
  testing::internal::CaptureStdout();
  EXPECT_EQ(gsVramAlloc(gs, 0xFFFFFFFFu, GS_ALLOC_TEXTURE), 0u);
  testing::internal::GetCapturedStdout();
}

TEST_F(GsKit, FrameHeightFollowsInterlace) {
  EXPECT_EQ(gsHostFrame().height, 448);
  gs->Interlace = GS_NONINTERLACED;
  gs->Field = GS_FRAME;
  gs->Height = 256;  // PAL, half height
  gs->Mode = GS_MODE_PAL;
  gsQueueExec(gs);
  EXPECT_EQ(gsHostFrame().height, 512);
  EXPECT_EQ(gsHostFrame().width, 640);
}

TEST_F(GsKit, QueueDrawsOnlyAtExecution) {
  gsClear(gs, kBlue);
  gsPrimSprite(gs, 10, 10, 20, 20, 0, kRed);
  EXPECT_EQ(gsHostFrame().at(15, 15), 0u);
  gsQueueExec(gs);
  EXPECT_EQ(gsHostFrame().at(15, 15), kRed);
  EXPECT_EQ(gsHostFrame().at(5, 5), kBlue);
  // The one-shot queue is empty afterwards.
  gsClear(gs, 0);
  gsQueueExec(gs);
  gsQueueExec(gs);
  EXPECT_EQ(gsHostFrame().at(15, 15), 0u);
}

TEST_F(GsKit, TextureComesFromVramAtExecution) {
  std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0};  // 24-bit: red, green
  GsTexture tex{2, 1, GS_PSM_CT24, rgb.data(), 0, GS_FILTER_NEAREST, nullptr, 0};
  tex.Vram = gsVramAlloc(gs, gsTextureSize(2, 1, GS_PSM_CT24), GS_ALLOC_TEXTURE);
  ASSERT_NE(tex.Vram, 0u);
  gsTextureUpload(gs, &tex);
  gsPrimSpriteTexture(gs, &tex, 0, 0, 0, 0, 4, 2, 2, 1, 0, 0x80808080u);
  gsQueueExec(gs);
  EXPECT_EQ(gsHostFrame().at(0, 0), 0x800000FFu);
  EXPECT_EQ(gsHostFrame().at(3, 1), 0x8000FF00u);
}

TEST_F(GsKit, AlphaSwitchAppliesToLaterPrimitives) {
  gsClear(gs, 0x80000000u);
  gsSetPrimAlpha(gs, 1);
  gsPrimSprite(gs, 0, 0, 2, 2, 0, 0x40FFFFFFu);
  gsSetPrimAlpha(gs, 0);
  gsPrimSprite(gs, 2, 0, 4, 2, 0, 0x40FFFFFFu);
  gsQueueExec(gs);
  EXPECT_EQ(gsHostFrame().at(0, 0), 0x407F7F7Fu);
  EXPECT_EQ(gsHostFrame().at(2, 0), 0x40FFFFFFu);
}

TEST_F(GsKit, TextNotesLastUntilDrawnOver) {
  gsClear(gs, 0);
  gsNoteText(16, 32, kRed, "Status", 6);
  gsNoteText(16, 100, kRed, "List", 4);
  gsNoteGlyph(300, 100, kBlue, 7);
  gsPrimSprite(gs, 16, 33, 17, 48, 0, kRed);  // a glyph's stroke hides nothing
  gsQueueExec(gs);
  ASSERT_EQ(gsHostNotes().size(), 3u);
  EXPECT_EQ(gsHostNotes()[0].bytes, "Status");
  EXPECT_EQ(gsHostNotes()[2].glyph, 7);

  // The status row is erased and written again: the old status is gone.
  gsPrimSprite(gs, 0, 30, 640, 50, 0, 0x80000000u);
  gsNoteText(16, 32, kRed, "Done", 4);
  gsQueueExec(gs);
  ASSERT_EQ(gsHostNotes().size(), 3u);
  EXPECT_EQ(gsHostNotes()[0].bytes, "List");
  EXPECT_EQ(gsHostNotes()[2].bytes, "Done");

  gsClear(gs, 0);
  gsQueueExec(gs);
  EXPECT_TRUE(gsHostNotes().empty());
}

TEST_F(GsKit, RowsPastTheEdgeGoWhenTheirVisiblePartIsDrawnOver) {
  // A long path row runs past the right edge; each redraw of the screen
  // covers the frame and writes it again: one row stays, memory does not grow.
  std::string longRow(120, 'p');
  for (int frame = 0; frame < 500; ++frame) {
    gsPrimSprite(gs, 0, 0, 640, 448, 0, 0x80000000u);
    gsNoteText(560, 40, kRed, longRow.c_str(), int(longRow.size()));
    gsNoteText(700, 60, kRed, "off", 3);  // wholly outside: never visible
    gsQueueExec(gs);
  }
  ASSERT_EQ(gsHostNotes().size(), 1u);
  EXPECT_EQ(gsHostNotes()[0].x, 560);

  // Drawn again at the same place without erasing: still one text on screen.
  for (int frame = 0; frame < 10; ++frame) gsNoteText(16, 32, kRed, "Same", 4);
  gsQueueExec(gs);
  EXPECT_EQ(gsHostNotes().size(), 2u);
}

TEST_F(GsKit, DeferredDrawingGivesTheSameFrame) {
  std::vector<uint32_t> texels = {kRed, kBlue, kBlue, kRed};
  GsTexture tex{2, 2, GS_PSM_CT32, texels.data(), 0, GS_FILTER_NEAREST, nullptr, 0};
  tex.Vram = gsVramAlloc(gs, gsTextureSize(2, 2, GS_PSM_CT32), GS_ALLOC_TEXTURE);
  gsTextureUpload(gs, &tex);
  auto drawFrames = [&] {
    for (int i = 0; i < 3; ++i) {
      gsClear(gs, 0x80000000u | uint32_t(i));
      gsPrimSprite(gs, 10.0f * i, 5, 10.0f * i + 30, 40, 0, kRed);
      gsPrimSpriteTexture(gs, &tex, 100, 100, 0, 0, 140, 140, 2, 2, 0, 0x80808080u);
      gsQueueExec(gs);
    }
    // A partial redraw over the last frame, then a new texture at the same place.
    gsSetPrimAlpha(gs, 1);
    gsPrimSprite(gs, 0, 0, 64, 64, 0, 0x40FFFFFFu);
    gsSetPrimAlpha(gs, 0);
    gsPrimLine(gs, 0, 200, 300, 210, 0, kBlue);
    gsQueueExec(gs);
    texels[0] = kBlue;
    gsTextureUpload(gs, &tex);
    texels[0] = kRed;
    gsPrimSpriteTexture(gs, &tex, 200, 100, 0, 0, 240, 140, 2, 2, 0, 0x80808080u);
    gsQueueExec(gs);
    return gsHostFrame().pixels;
  };
  std::vector<uint32_t> direct = drawFrames();
  gsTextureUpload(gs, &tex);
  gsHostDeferDrawing(true);
  std::vector<uint32_t> deferred = drawFrames();
  EXPECT_TRUE(direct == deferred);
}

}  // namespace
