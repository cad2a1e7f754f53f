// Pictures: the skin background, the skin previews and the viewer's pictures,
// decoded from JPEG files, scaled by area averaging and held as textures in
// video memory.
#pragma once
#include <cstdint>

#include "platform/gs.h"

// Fixed places in video memory.
constexpr uint32_t kSkinVram = 0x140000;         // the skin, and the full-screen picture
constexpr uint32_t kPreviewVram = 0x280000;      // the skin preview, and the viewer's icons
constexpr uint32_t kViewerIconVram2 = 0x284000;  // the viewer's second icon
constexpr uint32_t kPictureVram = 0x288000;      // the windowed picture, and the thumbnails

constexpr int kThumbWidth = 64;
constexpr int kThumbHeight = 32;
constexpr int kThumbSlots = 2048;

// The viewer's picture: what mode 2 loaded and how it is to be drawn.
struct ViewerPicture {
  float width = 0, height = 0;        // decoded size (after rotation), for the title
  float texWidth = 0, texHeight = 0;  // the texture's size
  float aspect = 0;                   // display aspect, corrected for the TV mode
  int loaded = 0;                     // the last load succeeded
  int rotation = 0;                   // quarter turns clockwise, 0 to 3
  int fullScreen = 0;                 // the picture fills the screen
  GsTexture texture{};
};

// Loads a picture: mode 0 the skin (chosen by skinChoice), 1 and 4 the previews
// of SKIN_FILE and GUI_SKIN_FILE, 2 the viewer's picture from path, 3 thumbnail
// slot index from path. The loaded flags tell the outcome; every failure leaves
// the target's flag at 0.
void imageLoad(int mode, const char* path, int index);

// The viewer's picture from path (mode 2): viewerPicture.loaded tells.
void loadViewerPicture(const char* path);
// Thumbnail slot from path (mode 3): 1 loaded, 0 the file cannot be decoded.
int loadThumbnail(const char* path, int slot);

// 24-bit pixel buffers: rows of 3 * width bytes rounded up to a multiple of 4.
constexpr int imageRowBytes(int width) { return (3 * width + 3) & ~3; }

// Scales source (sw x sh) to width x height by area averaging in 12-bit fixed
// point. 1 with a new buffer in *result (aligned to 128 bytes, freed with
// std::free); 0 when one side would grow while the other shrinks, or when
// memory runs out.
int imageResize(const uint8_t* source, int sw, int sh, uint8_t** result, int width, int height);

// Turns source (width x height, rows unpadded) a quarter turn into result
// (height x width): rotation 1 clockwise, 3 counter-clockwise.
void imageRotate(const uint8_t* source, int width, int height, uint8_t* result, int rotation);
