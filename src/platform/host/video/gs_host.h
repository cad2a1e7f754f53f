// The host side of the graphics kit: the frame as last drawn and the text
// notes visible in it, for the display, the snapshot and tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gs.h"
#include "platform/host/video/gs_frame.h"

// One text (or lone glyph) drawn into the frame and not drawn over since.
struct TextNote {
  int x = 0;
  int y = 0;
  uint32_t color = 0;
  std::string bytes;  // the bytes drawn (empty for a glyph)
  int glyph = -1;     // the glyph index of a lone glyph, else -1
};

// The frame with everything executed so far drawn into it.
const Frame& gsHostFrame();
// Headless runs: pixels are drawn only when gsHostFrame reads the frame.
void gsHostDeferDrawing(bool on);
const std::vector<TextNote>& gsHostNotes();
// Video memory as the kit sees it (GS_VRAM_SIZE bytes).
const uint8_t* gsHostVram();
// The context made by gsInit (null before).
GsContext* gsHostContext();
// The frame height a context shows: Height, doubled in non-interlaced frame
// mode of the television modes, where drawing still uses full-height rows.
int gsFrameHeight(const GsContext& gs);
