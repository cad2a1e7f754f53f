// Software rasteriser of the graphics kit: span fills, nearest-texel sprites,
// lines. Everything works on whole rows so a frame of text stays cheap.
#include "platform/host/video/gs_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Clamps to 0..255.
inline uint32_t clampChannel(int v) { return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// The first pixel at or after v (pixel x is covered from x - 1 < v <= x).
inline int ceilToInt(float v) {
  // Clamping to ±65536 keeps int(v) in range. int() truncates toward zero, so one is added only
  // for a positive fraction: 2.3 gives 3, -2.3 gives -2, 4.0 stays 4.
  v = v < -65536.0f ? -65536.0f : (v > 65536.0f ? 65536.0f : v);
  int i = int(v);
  return i < v ? i + 1 : i;
}

// Pixels covered by the span [a, b): from ceil(a) up to ceil(b), clipped to [0, limit).
inline void coverage(float a, float b, int limit, int* first, int* last) {
  // The span covers ceil(a) up to ceil(b) - 1, and *last is exclusive. a = 1.5, b = 4.0 gives
  // pixels 2 and 3.
  int lo = ceilToInt(a), hi = ceilToInt(b);
  *first = lo < 0 ? 0 : (lo > limit ? limit : lo);
  *last = hi < 0 ? 0 : (hi > limit ? limit : hi);
}

inline bool finite(float a, float b, float c, float d) {
  // A NaN or infinite coordinate drops the whole primitive.
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Only a colour with alpha exactly 0 is dropped by the alpha test.
inline bool alphaRejected(uint32_t color, DrawMode mode) { return mode.alphaTest && (color >> 24) == 0; }

void blendRow(uint32_t* dst, int count, uint32_t color) {
  for (int i = 0; i < count; ++i) dst[i] = blendPixel(color, dst[i]);
}

}  // namespace

uint32_t blendPixel(uint32_t src, uint32_t dst) {
  // Alpha 0x80 counts as full: out = d + (s - d) * a / 128. With s = 200, d = 100, a = 64 that
  // gives 150. Alpha above 0x80 overshoots and is clamped. The result keeps the source's alpha
  // byte.
  int a = int(src >> 24);
  uint32_t out = src & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    int s = int((src >> shift) & 0xFF);
    int d = int((dst >> shift) & 0xFF);
    out |= clampChannel((((s - d) * a) >> 7) + d) << shift;
  }
  return out;
}

uint32_t modulatePixel(uint32_t texel, uint32_t color) {
  // 0x80 is the identity: t * 128 >> 7 = t. All four channels are scaled, alpha included; t = 200
  // with c = 64 gives 100.
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int t = int((texel >> shift) & 0xFF);
    int c = int((color >> shift) & 0xFF);
    out |= clampChannel((t * c) >> 7) << shift;
  }
  return out;
}

void frameResize(Frame& frame, int width, int height) {
  // The pixels are cleared to 0 only when the size changes; a same-size call keeps the picture.
  if (frame.width == width && frame.height == height) return;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(size_t(width) * size_t(height), 0);
}

void frameFill(Frame& frame, uint32_t color) { std::fill(frame.pixels.begin(), frame.pixels.end(), color); }

void frameSprite(Frame& frame, float x1, float y1, float x2, float y2, uint32_t color, DrawMode mode) {
  if (!finite(x1, y1, x2, y2)) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  int fx, lx, fy, ly;
  coverage(x1, x2, frame.width, &fx, &lx);
  coverage(y1, y2, frame.height, &fy, &ly);
  if (fx >= lx || fy >= ly || alphaRejected(color, mode)) return;
  uint32_t alpha = color >> 24;
  // At alpha 0x80 blendPixel would return the source unchanged, so a plain fill is used. Under
  // blending, alpha 0 draws nothing.
  bool blend = mode.blend && alpha != 0x80;
  if (mode.blend && alpha == 0) return;
  int count = lx - fx;
  uint32_t* dst = frame.row(fy) + fx;
  if (count == 1 && !blend) {
    // A glyph stroke: one pixel a row.
    for (int y = fy; y < ly; ++y, dst += frame.width) *dst = color;
    return;
  }
  for (int y = fy; y < ly; ++y, dst += frame.width) {
    if (blend)
      blendRow(dst, count, color);
    else
      std::fill_n(dst, count, color);
  }
}

void frameTexturedSprite(Frame& frame, const TexView& tex, float x1, float y1, float u1, float v1,
                         float x2, float y2, float u2, float v2, uint32_t color, DrawMode mode) {
  if (!tex.pixels || tex.width <= 0 || tex.height <= 0) return;
  if (!finite(x1, y1, x2, y2) || !finite(u1, v1, u2, v2)) return;
  // u and v swap with their coordinates, so the texture keeps its place relative to the corners.
  if (x2 < x1) std::swap(x1, x2), std::swap(u1, u2);
  if (y2 < y1) std::swap(y1, y2), std::swap(v1, v2);
  // A zero-width or zero-height sprite is dropped before du and dv would divide by zero.
  if (x2 == x1 || y2 == y1) return;
  int fx, lx, fy, ly;
  coverage(x1, x2, frame.width, &fx, &lx);
  coverage(y1, y2, frame.height, &fy, &ly);
  if (fx >= lx || fy >= ly) return;

  // Column to texel column, computed once for the whole sprite.
  int count = lx - fx;
  // The buffer is kept per thread across calls and only grows.
  static thread_local std::vector<int> columns;
  columns.resize(size_t(count));
  double du = (double(u2) - u1) / (double(x2) - x1);
  for (int i = 0; i < count; ++i) {
    // Each pixel samples at its centre. With x1 = 0, x2 = 64, u1 = 0 and u2 = 32, du is 0.5 and
    // pixel 3 samples u = 1.75, texel column 1.
    double u = u1 + (fx + i + 0.5 - x1) * du;
    columns[size_t(i)] = std::clamp(int(std::floor(u)), 0, tex.width - 1);
  }
  double dv = (double(v2) - v1) / (double(y2) - y1);
  // 0x80808080 leaves every texel as it is, so modulation is skipped for it.
  bool modulate = (color & 0xFFFFFFFFu) != 0x80808080u;
  // The straight copy needs no modulation, blending or alpha test, one texel per pixel, and
  // columns that run unclamped and in order inside the texture.
  bool identity = !modulate && !mode.blend && !mode.alphaTest && du == 1.0 &&
                  columns[0] + count <= tex.width && columns[size_t(count - 1)] == columns[0] + count - 1;
  const int* col = columns.data();

  for (int y = fy; y < ly; ++y) {
    double v = v1 + (y + 0.5 - y1) * dv;
    int ty = std::clamp(int(std::floor(v)), 0, tex.height - 1);
    const uint32_t* src = tex.pixels + size_t(ty) * size_t(tex.width);
    uint32_t* dst = frame.row(y) + fx;
    if (identity) {
      std::memcpy(dst, src + col[0], size_t(count) * 4);
      continue;
    }
    for (int i = 0; i < count; ++i) {
      uint32_t texel = src[col[i]];
      if (modulate) texel = modulatePixel(texel, uint32_t(color));
      // The alpha test looks at the texel after modulation.
      if (alphaRejected(texel, mode)) continue;
      dst[i] = mode.blend ? blendPixel(texel, dst[i]) : texel;
    }
  }
}

void frameLine(Frame& frame, float x1, float y1, float x2, float y2, uint32_t color, DrawMode mode) {
  if (alphaRejected(color, mode) || !finite(x1, y1, x2, y2)) return;
  // Far-away end points are pulled in; the visible part barely moves.
  auto pull = [](float v) { return std::clamp(v, -8192.0f, 8192.0f); };
  x1 = pull(x1), y1 = pull(y1), x2 = pull(x2), y2 = pull(y2);
  int ax = int(std::lround(x1)), ay = int(std::lround(y1));
  int bx = int(std::lround(x2)), by = int(std::lround(y2));
  // dy is kept negative so err = dx + dy balances both axes; when both tests pass, x and y step
  // together.
  int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int err = dx + dy;
  // The loop stops on reaching the end point without drawing it, so a line whose ends round to the
  // same pixel draws nothing.
  while (ax != bx || ay != by) {
    // Points outside the frame are stepped through but not drawn.
    if (ax >= 0 && ay >= 0 && ax < frame.width && ay < frame.height) {
      uint32_t* p = frame.row(ay) + ax;
      *p = mode.blend ? blendPixel(color, *p) : color;
    }
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, ax += sx;
    if (e2 <= dx) err += dx, ay += sy;
  }
}
