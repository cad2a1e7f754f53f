// The graphics kit on the host: primitives are queued as they are called and
// drawn into the frame when the queue runs; textures are read from video
// memory at that moment, as the console's GS would.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/debug.h"
#include "platform/display.h"
#include "platform/gs.h"
#include "platform/host/system/host_state.h"
#include "platform/host/video/display_host.h"
#include "platform/host/video/gs_host.h"
#include "platform/host/video/gs_kit_state.h"

namespace {

using KitState = GsKitState;
using Command = GsKitState::Command;
using Op = GsKitState::Op;
using TexturedArgs = GsKitState::TexturedArgs;

// A queue that grows past this many primitives is drawn at once, as the kit
// does when its one-shot buffer fills.
constexpr size_t kQueueLimit = 1 << 18;

inline KitState& kit() { return hostState().gs; }

DrawMode modeOf(const GsContext* gs) { return DrawMode{gs->PrimAlphaEnable != 0, gs->AlphaTest != 0}; }

void enqueue(Command cmd) {
  KitState& k = kit();
  auto& q = k.queue == GS_PERSISTENT ? k.persistent : k.oneShot;
  q.push_back(cmd);
  if (k.queue == GS_ONESHOT && q.size() >= kQueueLimit && k.contextMade) {
    // Draw what is there now; the frame is not shown until the next flip.
    bool pending = k.flipPending;
    k.flipPending = false;
    gsQueueExec(&k.context);
    k.flipPending = pending;
  }
}

// The part of a text's cells that lies inside the frame: a row that runs past
// an edge is hidden by whatever covers its visible part.
struct NoteBox {
  int x1, y1, x2, y2;
  bool empty() const { return x1 >= x2 || y1 >= y2; }
};

NoteBox visibleBox(const TextNote& n) {
  const Frame& f = kit().frame;
  int64_t cells = n.glyph >= 0 ? 1 : std::max<int64_t>(1, int64_t(n.bytes.size()));
  int64_t right = int64_t(n.x) + 8 * cells, bottom = int64_t(n.y) + 16;
  return {std::max(n.x, 0), std::max(n.y, 0), int(std::min<int64_t>(right, f.width)),
          int(std::min<int64_t>(bottom, f.height))};
}

// Text drawn over by an opaque rectangle that holds its whole visible cell is gone.
void dropCoveredNotes(float x1, float y1, float x2, float y2) {
  auto& notes = kit().notes;
  if (notes.empty() || std::abs(x2 - x1) < 8 || std::abs(y2 - y1) < 16) return;
  float lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
  std::erase_if(notes, [&](const TextNote& n) {
    NoteBox b = visibleBox(n);
    return b.x1 >= lx && b.y1 >= ly && b.x2 <= hx && b.y2 <= hy;
  });
}

// A text joins the visible ones unless it lies wholly outside the frame; the
// same text drawn again at the same place and colour is one text on screen.
void addNote(const TextNote& note) {
  if (visibleBox(note).empty()) return;
  auto& notes = kit().notes;
  std::erase_if(notes, [&](const TextNote& n) {
    return n.x == note.x && n.y == note.y && n.color == note.color && n.glyph == note.glyph && n.bytes == note.bytes;
  });
  notes.push_back(note);
}

TexView textureView(const TexturedArgs& t) {
  const auto& vram = kit().vram;
  size_t start = t.vram / 4;
  TexView view;
  if (t.width == 0 || t.width > (1 << 14) || start >= vram.size()) return view;
  size_t rowsThatFit = (vram.size() - start) / t.width;
  view.pixels = vram.data() + start;
  view.width = int(t.width);
  view.height = int(std::min<size_t>(t.height, rowsThatFit));
  if (view.height <= 0) view.pixels = nullptr;
  return view;
}

// What a command does to the visible text.
void noteEffects(const Command& cmd) {
  KitState& k = kit();
  const float* c = cmd.c;
  switch (cmd.op) {
    case Op::Clear:
      k.notes.clear();
      break;
    case Op::Sprite:
      if (!cmd.mode.blend || (cmd.color >> 24) >= 0x80) dropCoveredNotes(c[0], c[1], c[2], c[3]);
      break;
    case Op::Textured:
      if (!cmd.mode.blend) dropCoveredNotes(c[0], c[1], c[2], c[3]);
      break;
    case Op::Line:
      break;
    case Op::Note:
      if (cmd.aux < k.pendingNotes.size()) addNote(k.pendingNotes[cmd.aux]);
      break;
  }
}

// What a command does to the pixels.
void draw(const Command& cmd, const std::vector<TexturedArgs>& textures) {
  Frame& f = kit().frame;
  const float* c = cmd.c;
  switch (cmd.op) {
    case Op::Clear:
      frameFill(f, cmd.color);
      break;
    case Op::Sprite:
      frameSprite(f, c[0], c[1], c[2], c[3], cmd.color, cmd.mode);
      break;
    case Op::Textured: {
      if (cmd.aux >= textures.size()) break;
      const TexturedArgs& t = textures[cmd.aux];
      frameTexturedSprite(f, textureView(t), c[0], c[1], t.u1, t.v1, c[2], c[3], t.u2, t.v2, cmd.color, cmd.mode);
      break;
    }
    case Op::Line:
      frameLine(f, c[0], c[1], c[2], c[3], cmd.color, cmd.mode);
      break;
    case Op::Note:
      break;
  }
}

// Drawing that nobody has looked at yet (headless runs draw a frame only when
// a snapshot or a test reads it). Whatever a full-frame fill covers is dropped.
void drawDeferred() {
  KitState& k = kit();
  for (const Command& cmd : k.deferred) draw(cmd, k.deferredTextures);
  k.deferred.clear();
  k.deferredTextures.clear();
}

bool coversFrame(const Command& cmd) {
  if (cmd.op == Op::Clear) return true;
  if (cmd.op != Op::Sprite && cmd.op != Op::Textured) return false;
  if (cmd.mode.alphaTest || (cmd.mode.blend && (cmd.op == Op::Textured || (cmd.color >> 24) != 0x80)))
    return false;
  const Frame& f = kit().frame;
  float lx = std::min(cmd.c[0], cmd.c[2]), hx = std::max(cmd.c[0], cmd.c[2]);
  float ly = std::min(cmd.c[1], cmd.c[3]), hy = std::max(cmd.c[1], cmd.c[3]);
  return lx <= 0 && ly <= 0 && hx >= float(f.width) && hy >= float(f.height);
}

void run(const Command& cmd, const std::vector<TexturedArgs>& textures) {
  noteEffects(cmd);
  KitState& k = kit();
  if (!k.deferDrawing) {
    draw(cmd, textures);
    return;
  }
  if (cmd.op == Op::Note) return;
  if (coversFrame(cmd)) {
    k.deferred.clear();
    k.deferredTextures.clear();
  }
  Command kept = cmd;
  if (cmd.op == Op::Textured) {
    if (cmd.aux >= textures.size()) return;
    kept.aux = uint32_t(k.deferredTextures.size());
    k.deferredTextures.push_back(textures[cmd.aux]);
  }
  k.deferred.push_back(kept);
  if (k.deferred.size() >= kQueueLimit) drawDeferred();
}

Command shape(Op op, const GsContext* gs, GsColor color, float x1, float y1, float x2, float y2) {
  Command cmd{};
  cmd.op = op;
  cmd.mode = gs ? modeOf(gs) : DrawMode{};
  cmd.color = uint32_t(color);
  cmd.c[0] = x1, cmd.c[1] = y1, cmd.c[2] = x2, cmd.c[3] = y2;
  return cmd;
}

}  // namespace

const Frame& gsHostFrame() {
  drawDeferred();
  return kit().frame;
}

void gsHostDeferDrawing(bool on) {
  drawDeferred();
  kit().deferDrawing = on;
}

// The frame takes a new size (a mode change): its old pixels are gone.
void resizeFrame(int width, int height) {
  KitState& k = kit();
  if (k.frame.width == width && k.frame.height == height) return;
  k.deferred.clear();
  k.deferredTextures.clear();
  frameResize(k.frame, width, height);
  ++k.frame.serial;
}
const std::vector<TextNote>& gsHostNotes() { return kit().notes; }
const uint8_t* gsHostVram() { return reinterpret_cast<const uint8_t*>(kit().vram.data()); }
GsContext* gsHostContext() { return kit().contextMade ? &kit().context : nullptr; }

int gsFrameHeight(const GsContext& gs) {
  int h = gs.Height;
  if (gs.Interlace == GS_NONINTERLACED && gs.Field == GS_FRAME && gs.Mode != GS_MODE_VGA_640_60) h *= 2;
  return std::clamp(h, 1, 1024);
}

GsContext* gsInit(uint32_t, uint32_t) {
  KitState& k = kit();
  k.contextMade = true;
  GsContext& gs = k.context;
  gs = GsContext{};
  gs.Mode = GS_MODE_NTSC;
  gs.Interlace = GS_INTERLACED;
  gs.Field = GS_FIELD;
  gs.Width = 640;
  gs.Height = 448;
  gs.MagH = 3;
  gs.PrimAAEnable = 1;
  return &gs;
}

void gsDmaInit() {}

void gsScreenInit(GsContext* gs) {
  if (!gs) return;
  int width = std::clamp(gs->Width, 1, 1024);
  resizeFrame(width, gsFrameHeight(*gs));
  // The single frame buffer sits at the start of video memory.
  uint64_t bytes = uint64_t(width) * uint64_t(std::clamp(gs->Height, 1, 1024)) * 4;
  gs->VramPointer = uint32_t((bytes + 255) & ~uint64_t(255));
  displaySetCrt(gs->Interlace, gs->Mode, gs->Field);
}

void gsModeSwitch(GsContext*, int queue) { kit().queue = queue == GS_PERSISTENT ? GS_PERSISTENT : GS_ONESHOT; }

void gsClear(GsContext* gs, GsColor color) {
  Command cmd = shape(Op::Clear, gs, color, 0, 0, 0, 0);
  cmd.mode = DrawMode{};
  enqueue(cmd);
}

void gsPrimSprite(GsContext* gs, float x1, float y1, float x2, float y2, int, GsColor color) {
  enqueue(shape(Op::Sprite, gs, color, x1, y1, x2, y2));
}

void gsPrimSpriteTexture(GsContext* gs, const GsTexture* tex, float x1, float y1, float u1, float v1, float x2,
                         float y2, float u2, float v2, int, GsColor color) {
  if (!tex) return;
  KitState& k = kit();
  auto& args = k.queue == GS_PERSISTENT ? k.persistentTextures : k.oneShotTextures;
  Command cmd = shape(Op::Textured, gs, color, x1, y1, x2, y2);
  cmd.aux = uint32_t(args.size());
  args.push_back(TexturedArgs{u1, v1, u2, v2, tex->Vram, tex->Width, tex->Height});
  enqueue(cmd);
}

void gsPrimLine(GsContext* gs, float x1, float y1, float x2, float y2, int, GsColor color) {
  enqueue(shape(Op::Line, gs, color, x1, y1, x2, y2));
}

void gsSetPrimAlpha(GsContext* gs, int enable) {
  if (gs) gs->PrimAlphaEnable = enable ? 1 : 0;
}

void gsSetAlphaTest(GsContext* gs, int enable) {
  if (gs) gs->AlphaTest = enable ? 1 : 0;
}

uint32_t gsTextureSize(int width, int height, int) {
  if (width <= 0 || height <= 0) return 0;
  uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;  // 24-bit pixels take a word too
  return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(bytes);
}

uint32_t gsVramAlloc(GsContext* gs, uint32_t size, int) {
  if (!gs) return 0;
  uint64_t rounded = (uint64_t(size) + 255) & ~uint64_t(255);
  if (uint64_t(gs->VramPointer) + rounded > GS_VRAM_SIZE) {
    dbgPrintf("ERROR: Not enough VRAM for this allocation!\n");
    return 0;
  }
  uint32_t address = gs->VramPointer;
  gs->VramPointer = uint32_t(address + rounded);
  return address;
}

void gsTextureUpload(GsContext*, GsTexture* tex) {
  if (!tex || !tex->Mem || tex->Width == 0 || tex->Height == 0) return;
  // Drawing still to be done reads video memory as it was.
  if (!kit().deferredTextures.empty()) drawDeferred();
  auto& vram = kit().vram;
  size_t start = tex->Vram / 4;
  if (start >= vram.size()) return;
  size_t pixels = std::min<size_t>(size_t(tex->Width) * tex->Height, vram.size() - start);
  uint32_t* dst = vram.data() + start;
  if (tex->PSM == GS_PSM_CT24) {
    const uint8_t* src = static_cast<const uint8_t*>(tex->Mem);
    for (size_t i = 0; i < pixels; ++i, src += 3)
      dst[i] = uint32_t(src[0]) | uint32_t(src[1]) << 8 | uint32_t(src[2]) << 16 | 0x80000000u;
  } else {
    std::memcpy(dst, tex->Mem, pixels * 4);
  }
}

void gsQueueExec(GsContext* gs) {
  KitState& k = kit();
  if (gs) resizeFrame(std::clamp(gs->Width, 1, 1024), gsFrameHeight(*gs));
  if (!k.persistent.empty() || !k.oneShot.empty()) ++k.frame.serial;
  for (const Command& cmd : k.persistent) run(cmd, k.persistentTextures);
  for (const Command& cmd : k.oneShot) run(cmd, k.oneShotTextures);
  k.oneShot.clear();
  k.oneShotTextures.clear();
  k.pendingNotes.clear();
  if (k.flipPending) {
    k.flipPending = false;
    hostDisplayPresent(k.frame);
  }
}

void gsSyncFlip(GsContext* gs) {
  KitState& k = kit();
  if (k.flipPending) hostDisplayPresent(k.frame);  // a flip with no drawing since the last
  hostDisplayWaitVblank(gs ? gs->Mode : GS_MODE_NTSC);
  k.flipPending = true;
}

void gsNoteText(int x, int y, GsColor color, const char* bytes, int length) {
  if (!bytes || length < 0 || kit().queue != GS_ONESHOT) return;
  TextNote note{x, y, uint32_t(color), std::string(bytes, size_t(length)), -1};
  KitState& k = kit();
  Command cmd{};
  cmd.op = Op::Note;
  cmd.aux = uint32_t(k.pendingNotes.size());
  k.pendingNotes.push_back(std::move(note));
  enqueue(cmd);
}

void gsNoteGlyph(int x, int y, GsColor color, int glyph) {
  KitState& k = kit();
  if (k.queue != GS_ONESHOT) return;
  Command cmd{};
  cmd.op = Op::Note;
  cmd.aux = uint32_t(k.pendingNotes.size());
  k.pendingNotes.push_back(TextNote{x, y, uint32_t(color), {}, glyph});
  enqueue(cmd);
}
