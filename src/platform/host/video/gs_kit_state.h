// The graphics kit's part of the host's state: the context it lends, its
// queues of primitives, video memory, the frame as drawn and the visible text.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gs.h"
#include "platform/host/video/gs_frame.h"
#include "platform/host/video/gs_host.h"

struct GsKitState {
  enum class Op : uint8_t { Clear, Sprite, Textured, Line, Note };

  // One queued primitive, kept small: a text screen queues some twenty thousand.
  struct Command {
    Op op;
    DrawMode mode;
    uint32_t color;
    float c[4];    // x1 y1 x2 y2
    uint32_t aux;  // textured: index into the texture arguments; note: into the pending notes
  };

  struct TexturedArgs {
    float u1, v1, u2, v2;
    uint32_t vram, width, height;
  };

  // The one context of the kit, lent to whoever calls gsInit: it lives as long
  // as the host's state, so a pointer the console keeps never outlives the run.
  GsContext context;
  bool contextMade = false;
  std::vector<Command> oneShot;
  std::vector<Command> persistent;
  std::vector<TexturedArgs> oneShotTextures;
  std::vector<TexturedArgs> persistentTextures;
  bool deferDrawing = false;
  std::vector<Command> deferred;
  std::vector<TexturedArgs> deferredTextures;
  int queue = GS_ONESHOT;
  std::vector<TextNote> pendingNotes;
  std::vector<TextNote> notes;
  std::vector<uint32_t> vram = std::vector<uint32_t>(GS_VRAM_SIZE / 4);
  Frame frame;
  bool flipPending = false;
};
