// The graphics kit: one context, a one-shot queue of primitives drawn into the
// frame at the next queue execution, textures in 4 MiB of video memory.
#pragma once
#include <cstdint>

// Colour word: red bits 0-7, green 8-15, blue 16-23, alpha 24-31 (0x80 opaque).
using GsColor = uint64_t;

constexpr GsColor gsRgbaq(unsigned r, unsigned g, unsigned b, unsigned a) {
  return GsColor(r & 0xFF) | GsColor(g & 0xFF) << 8 | GsColor(b & 0xFF) << 16 | GsColor(a & 0xFF) << 24;
}

enum : int { GS_PSM_CT32 = 0, GS_PSM_CT24 = 1 };
enum : int { GS_FILTER_NEAREST = 0, GS_FILTER_LINEAR = 1 };
enum : int { GS_MODE_NTSC = 2, GS_MODE_PAL = 3, GS_MODE_VGA_640_60 = 0x1A };
enum : int { GS_NONINTERLACED = 0, GS_INTERLACED = 1 };
enum : int { GS_FIELD = 0, GS_FRAME = 1 };
enum : int { GS_ONESHOT = 0, GS_PERSISTENT = 1 };
enum : int { GS_ALLOC_FRAMEBUFFER = 0, GS_ALLOC_TEXTURE = 1 };

constexpr uint32_t GS_VRAM_SIZE = 4 * 1024 * 1024;

struct GsTexture {
  uint32_t Width;
  uint32_t Height;
  int PSM;
  void* Mem;       // pixels in EE memory: 4 bytes a pixel (CT32) or 3 (CT24)
  uint32_t Vram;   // address in video memory
  int Filter;
  void* Clut;
  uint32_t VramClut;
};

struct GsContext {
  int Mode;
  int Interlace;
  int Field;
  int Width;
  int Height;
  int StartX;
  int StartY;
  int MagH;
  int MagV;
  int DoubleBuffering;
  int ZBuffering;
  int PrimAAEnable;
  int PrimAlphaEnable;
  int AlphaTest;
  uint32_t VramPointer;  // the allocation pointer
};

GsContext* gsInit(uint32_t oneShotBytes, uint32_t persistentBytes);
void gsDmaInit();
void gsScreenInit(GsContext* gs);
void gsModeSwitch(GsContext* gs, int queue);

void gsClear(GsContext* gs, GsColor color);
void gsPrimSprite(GsContext* gs, float x1, float y1, float x2, float y2, int z, GsColor color);
void gsPrimSpriteTexture(GsContext* gs, const GsTexture* tex, float x1, float y1, float u1, float v1,
                         float x2, float y2, float u2, float v2, int z, GsColor color);
void gsPrimLine(GsContext* gs, float x1, float y1, float x2, float y2, int z, GsColor color);
void gsSetPrimAlpha(GsContext* gs, int enable);
void gsSetAlphaTest(GsContext* gs, int enable);

uint32_t gsTextureSize(int width, int height, int psm);
// Returns the address allocated and advances the pointer by size rounded up to
// 256 bytes; 0 (with an error line on the debug output) when VRAM would overflow.
uint32_t gsVramAlloc(GsContext* gs, uint32_t size, int kind);
void gsTextureUpload(GsContext* gs, GsTexture* tex);

void gsQueueExec(GsContext* gs);
// Returns after the next vertical blank; the host shows the frame there.
void gsSyncFlip(GsContext* gs);

// Records the text drawn into the current frame for the test harness
// (one entry per textOut / sjisTextOut call, one per lone glyph).
void gsNoteText(int x, int y, GsColor color, const char* bytes, int length);
void gsNoteGlyph(int x, int y, GsColor color, int glyph);
