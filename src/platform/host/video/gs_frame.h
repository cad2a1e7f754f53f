// The frame the graphics kit draws into: 32-bit pixels in the kit's colour
// layout (red in the low byte, alpha in the high byte), one row after another.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Frame {
  int width = 640;
  int height = 448;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(640 * 448);
  // Counts the times the frame was drawn into or resized: the same number, the same pixels.
  uint64_t serial = 0;

  uint32_t* row(int y) { return pixels.data() + size_t(y) * size_t(width); }
  const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
  uint32_t at(int x, int y) const { return row(y)[x]; }
};

// Where the frame appears in the output area (the mode's 640-wide picture):
// offset in output pixels, and the scale the magnification gives.
struct PictureGeometry {
  int x = 0;
  int y = 0;
  double scaleX = 1.0;
  double scaleY = 1.0;
};

// How a primitive's pixels meet the frame.
struct DrawMode {
  bool blend = false;      // source x alpha + destination x (1 - alpha), alpha 0x80 = 1
  bool alphaTest = false;  // pixels whose alpha is 0 are not drawn
};

// A texture as the rasteriser reads it: 32-bit pixels in the kit's layout.
struct TexView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

void frameResize(Frame& frame, int width, int height);
void frameFill(Frame& frame, uint32_t color);
// Rectangles cover x1 <= x < x2, y1 <= y < y2 (sub-pixel corners round up).
void frameSprite(Frame& frame, float x1, float y1, float x2, float y2, uint32_t color, DrawMode mode);
// The texel area (u1, v1)-(u2, v2) stretched onto the rectangle, nearest texel,
// each channel multiplied by the colour's (0x80 leaves it unchanged).
void frameTexturedSprite(Frame& frame, const TexView& tex, float x1, float y1, float u1, float v1,
                         float x2, float y2, float u2, float v2, uint32_t color, DrawMode mode);
// A one-pixel line from the first point up to (not including) the last.
void frameLine(Frame& frame, float x1, float y1, float x2, float y2, uint32_t color, DrawMode mode);

// One pixel of the blend: each colour channel ((src - dst) * srcAlpha >> 7) + dst,
// clamped; the source alpha is kept.
uint32_t blendPixel(uint32_t src, uint32_t dst);
// Each channel (texel * colour) >> 7, clamped to 255.
uint32_t modulatePixel(uint32_t texel, uint32_t color);
