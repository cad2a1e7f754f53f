// The viewer's two built-in icons: a folder, and a picture frame for files
// without a thumbnail.
#include <cstdint>
#include <cstring>

#include "ui/image.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "viewer/viewer_part.h"
#include "viewer/viewer_state.h"

namespace {

constexpr int kIconSize = 16;

// One character a pixel: '.' clear, 'o' outline, 'f' fill, 's' sky, 'g' ground.
constexpr const char* kFolder[kIconSize] = {
    "................", "................", ".ooooo..........", "offfffo.........",
    "offfffoooooooo..", "offffffffffffo..", "oooooooooooooooo", "offffffffffffffo",
    "offffffffffffffo", "offffffffffffffo", "offffffffffffffo", "offffffffffffffo",
    "offffffffffffffo", "offffffffffffffo", "oooooooooooooooo", "................",
};
constexpr const char* kPicture[kIconSize] = {
    "................", "oooooooooooooooo", "osssssssssssssso", "ossssssssffsssso",
    "ossssssssffsssso", "osssssssssssssso", "osssssgsssssssso", "ossssgggssssssso",
    "osssgggggssgssso", "ossgggggggggggso", "osgggggggggggggo", "oggggggggggggggo",
    "oggggggggggggggo", "oooooooooooooooo", "................", "................",
};

uint32_t colourOf(char c) {
  switch (c) {
    case 'o': return 0x80202020u;
    case 'f': return 0x8040C8F0u;  // alpha 0x80, then blue, green, red
    case 's': return 0x80F0B070u;
    case 'g': return 0x8040A040u;
    default: return 0x00000000u;
  }
}

void build(const char* const* rows, uint32_t* out) {
  for (int y = 0; y < kIconSize; ++y) {
    const size_t length = std::strlen(rows[y]);
    for (int x = 0; x < kIconSize; ++x) out[y * kIconSize + x] = colourOf(size_t(x) < length ? rows[y][x] : '.');
  }
}

}  // namespace

void loadViewerIcons() {
  static uint32_t pixels[2][kIconSize * kIconSize];
  build(kFolder, pixels[0]);
  build(kPicture, pixels[1]);
  GsContext* gs = screen().gs;
  if (!gs) return;
  const uint32_t places[2] = {kPreviewVram, kViewerIconVram2};
  uiState().previewLoaded = 0;  // the preview's video memory is taken
  for (int i = 0; i < 2; ++i) {
    GsTexture& t = viewerPart().viewerIcons[i];
    t = GsTexture{};
    t.Width = kIconSize;
    t.Height = kIconSize;
    t.PSM = GS_PSM_CT32;
    t.Filter = GS_FILTER_NEAREST;
    t.Vram = places[i];
    t.Mem = pixels[i];
    gsTextureUpload(gs, &t);
    t.Mem = nullptr;
  }
}
