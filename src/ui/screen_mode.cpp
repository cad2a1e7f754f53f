// Display mode: the region's geometry, the kit context and the mode table.
#include "core/settings.h"
#include "platform/display.h"
#include "platform/gs.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// Offsets move as if the previous mode were the one before in the cycle
// NTSC -> PAL -> VGA -> NTSC, so that the defaults map onto each other.
void shiftOffsetsInto(int mode) {
  // Screen_X and Screen_Y in the settings are changed in place. Traced with interlace on, NTSC
  // 632,50 becomes PAL 632+20, 50+22 = 652,72. VGA then gives 652-382, 72-22 = 270,50, and NTSC
  // again gives 270+362 = 632,50.
  SettingsRecord* s = &settings();
  bool interlaced = s->Screen_Interlace != 0;
  switch (mode) {
    case TV_NTSC:
      s->Screen_X += 362;
      if (!interlaced) s->Screen_Y -= 24;
      break;
    case TV_PAL:
      s->Screen_X += 20;
      s->Screen_Y += interlaced ? 22 : 11;
      break;
    case TV_VGA:
      s->Screen_X -= 382;
      s->Screen_Y += interlaced ? -22 : 13;
      break;
  }
}

void setInterlace(GsContext* gs, int interlace) {
  gs->Interlace = interlace ? GS_INTERLACED : GS_NONINTERLACED;
  gs->Field = interlace ? GS_FIELD : GS_FRAME;
}

}  // namespace

void screenInit(int gsMode) {
  GsContext* gs = gsInit(1536 * 1024, 256 * 1024);
  screen().gs = gs;
  gs->Width = screen().width;
  gs->Mode = gsMode;
  screen().appliedInterlace = settings().Screen_Interlace;
  setInterlace(gs, screen().appliedInterlace);
  // With interlace off, the display shows half the lines: 448 becomes 224.
  gs->Height = screen().appliedInterlace ? screen().height : screen().height / 2;
  gs->MagV = 0;
  gsClear(gs, 0);
  gs->StartX = settings().Screen_X;
  gs->StartY = settings().Screen_Y;
  gs->DoubleBuffering = 0;
  gs->ZBuffering = 0;
  gs->PrimAAEnable = 1;
  gsDmaInit();
  gsScreenInit(gs);
  gsModeSwitch(gs, GS_ONESHOT);
  gsClear(gs, 0);
}

void screenApplyMode(int adjustOffsets) {
  SettingsRecord* s = &settings();
  GsContext* gs = screen().gs;
  bool changed = false;

  int mode = s->TV_mode;
  // A TV_mode outside 1 to 3 falls back to the region's mode.
  if (mode < TV_NTSC || mode > TV_VGA) mode = screenRegionMode();
  if (mode != screen().tvMode) {
    screen().tvMode = mode;
    const ScreenModeRow& row = kScreenModes[mode];
    gs->Mode = row.gsMode;
    screen().height = row.height;
    screen().listBottom = row.listBottom;
    screen().frameBottom = row.listBottom + 3;
    screen().hintRow = row.listBottom + 8;
    changed = true;
    // Offsets shift only on an actual mode change and only when the caller asks.
    if (adjustOffsets) shiftOffsetsInto(mode);
  }

  if (s->Screen_Interlace != screen().appliedInterlace) {
    screen().appliedInterlace = s->Screen_Interlace;
    setInterlace(gs, s->Screen_Interlace);
    changed = true;
    if (adjustOffsets && screen().tvMode != TV_VGA)
      s->Screen_Y = s->Screen_Interlace ? 2 * s->Screen_Y - 2 : s->Screen_Y / 2 + 1;
  }

  bool vga = screen().tvMode == TV_VGA;
  gs->Width = screen().width;
  gs->MagH = vga ? 1 : 3;
  // VGA always shows the full height, whatever Screen_Interlace says.
  gs->Height = (s->Screen_Interlace || vga) ? screen().height : screen().height / 2;
  gs->MagV = 0;
  gs->StartX = s->Screen_X;
  gs->StartY = s->Screen_Y;

  if (changed) {
    gsClear(gs, 0);
    // The display is reprogrammed only when the mode or the interlace changed.
    displaySetCrt(gs->Interlace, gs->Mode, gs->Field);
  }

  // The word packs StartX into bits 0-11, StartY into 12-22, MagH at 23, MagV at 27, Width*4-1
  // from bit 32 (2559 for 640), and Height-1 from bit 44. It is written on every call.
  uint64_t word = uint64_t(uint32_t(gs->StartX) & 0xFFF) | uint64_t(uint32_t(gs->StartY) & 0x7FF) << 12 |
                  uint64_t(gs->MagH & 0xF) << 23 | uint64_t(gs->MagV & 0x3) << 27 |
                  uint64_t((gs->Width * 4 - 1) & 0xFFF) << 32 | uint64_t((gs->Height - 1) & 0x7FF) << 44;
  displaySetWord(word);
}
