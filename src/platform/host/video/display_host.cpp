// The display circuit on the host. Position and magnification are measured
// against the picture's default place for the mode, so the default settings
// fill the window exactly and other settings shift or stretch the picture.
#include "platform/host/video/display_host.h"

#include "platform/display.h"
#include "platform/gs.h"
#include "platform/host/backend/backend.h"
#include "platform/host/system/host_state.h"
#include "platform/host/video/gs_host.h"

namespace {

DisplayState& display() { return hostState().display; }

struct ModeOrigin {
  int x;
  int yInterlaced;
  int yProgressive;
  int magH;  // the horizontal magnification that gives 640 pixels
};

ModeOrigin originOf(int mode) {
  if (mode == GS_MODE_PAL) return {652, 72, 37, 3};
  if (mode == GS_MODE_VGA_640_60) return {270, 50, 50, 1};
  return {632, 50, 26, 3};
}

}  // namespace

const DisplayState& hostDisplayState() { return display(); }

void displaySetCrt(int interlace, int mode, int field) {
  DisplayState& d = display();
  d.crtSet = true;
  d.interlace = interlace;
  d.mode = mode;
  d.field = field;
}

void displaySetWord(uint64_t word) {
  display().wordSet = true;
  display().word = word;
}

PictureGeometry pictureGeometry(const DisplayState& state, int gsMode) {
  PictureGeometry g;
  if (!state.wordSet) return g;
  int mode = state.crtSet ? state.mode : gsMode;
  ModeOrigin o = originOf(mode);
  int dx = int(state.word & 0xFFF);
  int dy = int((state.word >> 12) & 0x7FF);
  int magH = int((state.word >> 23) & 0xF);
  int magV = int((state.word >> 27) & 0x3);
  bool progressive = state.crtSet && state.interlace == GS_NONINTERLACED && mode != GS_MODE_VGA_640_60;
  g.x = (dx - o.x) / (o.magH + 1);
  g.y = progressive ? (dy - o.yProgressive) * 2 : dy - o.yInterlaced;
  g.scaleX = double(magH + 1) / double(o.magH + 1);
  g.scaleY = double(magV + 1);
  return g;
}

void hostDisplayWaitVblank(int gsMode) {
  hostBackend().waitVblank(display().crtSet ? display().mode : gsMode);
}

void hostDisplayPresent(const Frame& frame) {
  GsContext* gs = gsHostContext();
  int mode = display().crtSet ? display().mode : (gs ? gs->Mode : GS_MODE_NTSC);
  hostBackend().present(frame, pictureGeometry(display(), mode));
}
