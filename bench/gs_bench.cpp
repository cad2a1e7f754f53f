// The graphics kit on a full text screen: a 640 x 512 frame with a skin
// picture over it and 26 rows of 76 characters drawn as the text layer draws
// them, one 1-pixel-wide sprite per vertical run of a glyph.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gs.h"
#include "platform/host/system/host_state.h"
#include "platform/host/video/gs_host.h"

namespace {

struct Run {
  int column, top, bottom;
};

// Ten vertical runs, about the strokes of a letter of the 8 x 16 font.
const std::vector<Run>& glyphRuns() {
  static const std::vector<Run> runs = {{0, 3, 13}, {1, 2, 4}, {1, 12, 14}, {2, 2, 3}, {3, 2, 3},
                                        {4, 2, 3},  {5, 2, 4}, {5, 8, 9},   {6, 3, 13}, {7, 12, 14}};
  return runs;
}

void drawTextScreen(GsContext* gs, const GsTexture* skin) {
  gsPrimSpriteTexture(gs, skin, 0, 0, 0, 0, 640, 512, 640, 512, 0, gsRgbaq(0x80, 0x80, 0x80, 0x80));
  for (int row = 0; row < 26; ++row) {
    int y = 56 + row * 16;
    if (y + 16 > 512) y = 512 - 16;
    for (int col = 0; col < 76; ++col) {
      int x = 16 + col * 8;
      for (const Run& r : glyphRuns())
        gsPrimSprite(gs, float(x + r.column), float(y + r.top - 1), float(x + r.column + 1), float(y + r.bottom - 1),
                     1, gsRgbaq(0xFF, 0xFF, 0xFF, 0x80));
    }
  }
  gsQueueExec(gs);
}

void BM_TextScreenFrame(benchmark::State& state) {
  HostStateScope fresh;  // a kit of its own
  GsContext* gs = gsInit(1536 * 1024, 256 * 1024);
  gs->Mode = GS_MODE_PAL;
  gs->Height = 512;
  gsScreenInit(gs);
  std::vector<uint32_t> pixels(640 * 512);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | uint32_t(i * 2654435761u >> 8);
  GsTexture skin{640, 512, GS_PSM_CT32, pixels.data(), 0, GS_FILTER_NEAREST, nullptr, 0};
  skin.Vram = gsVramAlloc(gs, gsTextureSize(640, 512, GS_PSM_CT32), GS_ALLOC_TEXTURE);
  gsTextureUpload(gs, &skin);
  for (auto _ : state) {
    drawTextScreen(gs, &skin);
    benchmark::DoNotOptimize(gsHostFrame().pixels.data());
  }
  state.counters["sprites"] = double(1 + 26 * 76 * glyphRuns().size());
}
BENCHMARK(BM_TextScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
