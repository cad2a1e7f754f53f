// "icon.icn": one flat square, front and back, whose texture shows the icon
// text drawn with the built-in font, two texels a pixel.
#include <bit>
#include <initializer_list>
#include <cstring>

#include "assets/font_builtin.h"
#include "browser/icon_files.h"

namespace {

constexpr int kCellWidth = 16;
constexpr int kCellHeight = 32;
// The pen wraps once x passes 112, so a line holds cells at 0, 16, ..., 112, which is eight cells.
constexpr int kLastCellX = 112;  // the eighth cell of a line
constexpr int kLastLineY = 96;   // the fourth line
constexpr int kFirstMissingGlyph = 282;
constexpr int kVertices = 12;

// Only position, texture coordinate and a z normal vary between vertices; buildIconModel writes
// zeros for the rest.
struct Vertex {
  int16_t x, y, u, v, normalZ;
};

// Two triangles facing the viewer, then the same square seen from behind.
constexpr Vertex kSquare[kVertices] = {
    {-10240, -18432, 4096, 0, 4096},   {10240, -18432, 0, 0, 4096},     {10240, 2048, 0, 4096, 4096},
    {10240, 2048, 0, 4096, 4096},      {-10240, 2048, 4096, 4096, 4096}, {-10240, -18432, 4096, 0, 4096},
    {10240, -18432, 4096, 0, -4096},   {-10240, -18432, 0, 0, -4096},   {-10240, 2048, 0, 4096, -4096},
    {-10240, 2048, 0, 4096, -4096},    {10240, 2048, 4096, 4096, -4096}, {10240, -18432, 4096, 0, -4096},
};

// Negative glyphs and glyphs from 282 up draw as '_'. Below kIconGlyphBase the rows come from the
// font table, and above it from the icon glyph table, counted from kIconGlyphBase.
const uint8_t* builtinRows(int glyph) {
  if (glyph >= kFirstMissingGlyph || glyph < 0) glyph = '_';
  if (glyph < kIconGlyphBase) return kBuiltinFont[glyph];
  return builtinIconGlyph(glyph - kIconGlyphBase);
}

// Appends values little-endian: low byte first, and for 32 bits the low half first. f32 stores the
// float's bit pattern, and i16 stores a signed value in its two's-complement 16 bits.
struct Writer {
  std::vector<uint8_t> bytes;
  void u16(uint32_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    u16(v);
    u16(v >> 16);
  }
  void f32(float f) { u32(std::bit_cast<uint32_t>(f)); }
  void i16(int v) { u16(uint16_t(int16_t(v))); }
};

}  // namespace

// Each of the 16 rows is read highest bit leftmost, and each bit becomes a 2 x 2 block of lit or
// clear texels. Texels outside the 128 x 128 texture are skipped, so a cell at the edge is
// clipped, not wrapped.
void drawIconGlyph(IconTexture& texture, int glyph, int x, int y) {
  const uint8_t* rows = builtinRows(glyph);
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 8; ++j) {
      const uint16_t value = (rows[i] & (0x80 >> j)) ? kIconLit : 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const int tx = x + 2 * j + dx;
          const int ty = y + 2 * i + dy;
          if (tx >= 0 && tx < kIconTextureSide && ty >= 0 && ty < kIconTextureSide)
            texture[size_t(ty * kIconTextureSide + tx)] = value;
        }
      }
    }
  }
}

int drawIconText(IconTexture& texture, const char* text, int x0, int y0) {
  int x = x0;
  int y = y0;
  int widest = x;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != '\0') {
    const unsigned char b = *p;
    if (b == '\t') {
      x += kCellWidth / 2;
    } else if (b == '\v') {
      x = x0;
      y += kCellHeight / 2;
    } else if (b == '\r') {
      x = x0;
      y += kCellHeight;
    } else {
      // Bytes past the fourth line end the text, though tab, vertical tab and carriage return
      // above still move the pen.
      if (y > kLastLineY) break;
      // When x reaches 128, p is not advanced, so the same byte is drawn again at the start of the
      // next line.
      if (x > kLastCellX) {  // the line is full: the same byte goes on the next
        x = x0;
        y += kCellHeight;
        continue;
      }
      // 0xFF followed by a byte from '0' to '=' draws pad glyph 2*(e-'0'). For '5' to '9' that is
      // one cell; the others add glyph 2*(e-'0')+1 in the next cell when it fits, and otherwise
      // move to the next line. Any other following byte is consumed and nothing is drawn.
      if (b == 0xFF && p[1] != '\0') {
        const int e = p[1];
        ++p;
        if (e >= '0' && e <= '=') {
          drawIconGlyph(texture, kIconGlyphBase + 2 * (e - '0'), x, y);
          if (e >= '5' && e <= '9') {
            x += kCellWidth;
          } else if (x + kCellWidth <= kLastCellX) {
            drawIconGlyph(texture, kIconGlyphBase + 1 + 2 * (e - '0'), x + kCellWidth, y);
            x += 2 * kCellWidth;
          } else {
            x = x0;
            y += kCellHeight;
          }
        }
      } else {
        drawIconGlyph(texture, b, x, y);
        x += kCellWidth;
      }
    }
    // widest follows the pen after every byte, tabs included.
    if (x > widest) widest = x;
    ++p;
  }
  return widest;
}

// Runs are capped at 65535 so each count fits 16 bits. For example, an all-clear texture of 16384
// texels becomes the single pair (16384, 0), which is 4 bytes.
int packIconTexture(IconTexture& texture) {
  IconTexture pairs;
  size_t i = 0;
  while (i < texture.size()) {
    size_t run = 1;
    while (i + run < texture.size() && texture[i + run] == texture[i] && run < 0xFFFF) ++run;
    pairs.push_back(uint16_t(run));
    pairs.push_back(texture[i]);
    i += run;
  }
  texture = std::move(pairs);
  return int(texture.size() * 2);
}

std::vector<uint8_t> buildIconModel(const char* text) {
  IconTexture texture(kIconTexels, 0);
  drawIconText(texture, text, 0, 0);
  const int packedBytes = packIconTexture(texture);

  Writer w;
  w.u32(0x00010000);  // header: one shape, compressed texture, twelve vertices
  w.u32(1);
  w.u32(0x0E);
  w.f32(1.0f);
  w.u32(kVertices);
  for (const Vertex& v : kSquare) {
    // Each vertex is four 16-bit position values (x, y, 0, 0), four normal values (0, 0, normalZ,
    // 0), then u and v.
    for (int c : {int(v.x), int(v.y), 0, 0}) w.i16(c);
    for (int c : {0, 0, int(v.normalZ), 0}) w.i16(c);
    w.i16(v.u);
    w.i16(v.v);
    w.u32(0x80808080);  // colour R, G, B, A: 128 each
  }
  w.u32(1);  // animation: one frame at speed 1
  w.u32(1);
  w.f32(1.0f);
  w.u32(0);
  w.u32(1);
  for (uint32_t v : {0u, 1u, 1u, 1u}) w.u32(v);  // the frame: shape 0
  // This is the byte size of the pairs that follow: two bytes for each 16-bit value.
  w.u32(uint32_t(packedBytes));
  for (uint16_t t : texture) w.u16(t);
  return std::move(w.bytes);
}

int writeIconModel(const char* text, const char* path) {
  const std::vector<uint8_t> bytes = buildIconModel(text);
  return writeIconFile(path, bytes.data(), int(bytes.size()));
}
