// Rectangles, outlines and the skin backdrop.
#include "core/settings.h"
#include "platform/gs.h"
#include "ui/screen.h"
#include "ui/skin.h"
#include "ui/ui_state.h"

namespace {

// With interlace off the picture has half as many lines; drawing starts on even rows.
void evenRows(int& y1, int& y2) {
  // Both ends move by the same amount: y1 51 and y2 80 become 50 and 79, keeping the height.
  if (settings().Screen_Interlace) return;
  int odd = y1 & 1;
  y1 -= odd;
  y2 -= odd;
}

// The skin texture over the rectangle, texels matching pixels, tinted by SKIN_Brightness.
void skinPatch(int x1, int y1, int x2, int y2) {
  // The tint is applied only for this patch and set back to the neutral 50 afterwards. Source and
  // destination coordinates match, so the texture lines up with a full-screen skin drawn by
  // screenClear.
  tintFromBrightness(settings().SKIN_Brightness);
  gsPrimSpriteTexture(screen().gs, uiState().skinShown, float(x1), float(y1), float(x1), float(y1), float(x2), float(y2),
                      float(x2), float(y2), 0, screen().skinTint);
  tintFromBrightness(50);
}

}  // namespace

void tintFromBrightness(int brightness) {
  double v = 128;
  // Brightness 0 gives 32, 25 gives 80, and 100 gives 224; values outside 0 to 100 are held to 16
  // to 240 by the clamps below.
  if (brightness != 50) v = 2.56 * brightness + (50 - brightness) / 50.0 * 32;
  if (v < 16) v = 16;
  if (v > 240) v = 240;
  unsigned t = unsigned(v);
  screen().skinTint = gsRgbaq(t, t, t, 0x80);
}

void screenClear(GsColor colour) {
  // With a skin shown, colour is ignored and the tinted skin covers the whole screen.
  if (uiState().skinShown) {
    tintFromBrightness(settings().SKIN_Brightness);
    gsClear(screen().gs, 0);
    gsPrimSpriteTexture(screen().gs, uiState().skinShown, 0, 0, 0, 0, float(screen().width), float(screen().height),
                        float(screen().width), float(screen().height), 0, screen().skinTint);
    tintFromBrightness(50);
    return;
  }
  gsPrimSprite(screen().gs, 0, 0, float(screen().width), float(screen().height), 0, colour);
}

void fillSolid(GsColor colour, int x1, int y1, int x2, int y2) {
  evenRows(y1, y2);
  gsPrimSprite(screen().gs, float(x1), float(y1), float(x2), float(y2), 0, colour);
}

void fillBackdrop(GsColor colour, int x1, int y1, int x2, int y2) {
  evenRows(y1, y2);
  if (uiState().skinShown)
    skinPatch(x1, y1, x2, y2);
  else
    gsPrimSprite(screen().gs, float(x1), float(y1), float(x2), float(y2), 0, colour);
}

void fillPopup(GsColor colour, int x1, int y1, int x2, int y2) {
  evenRows(y1, y2);
  // Popup_Opaque forces the plain colour even while a skin is shown.
  if (uiState().skinShown && !settings().Popup_Opaque)
    skinPatch(x1, y1, x2, y2);
  else
    gsPrimSprite(screen().gs, float(x1), float(y1), float(x2), float(y2), 0, colour);
}

void outlineBox(int x1, int y1, int x2, int y2, GsColor colour) {
  evenRows(y1, y2);
  GsContext* gs = screen().gs;
  // Four strips two pixels thick lie inside the rectangle: the top, the bottom, the left and the
  // right.
  gsPrimSprite(gs, float(x1), float(y1), float(x2), float(y1 + 2), 1, colour);
  gsPrimSprite(gs, float(x1), float(y2 - 2), float(x2), float(y2), 1, colour);
  gsPrimSprite(gs, float(x1), float(y1), float(x1 + 2), float(y2), 1, colour);
  gsPrimSprite(gs, float(x2 - 2), float(y1), float(x2), float(y2), 1, colour);
  // This flag makes the next screenPresent space out the frame that follows.
  screen().drewOutline = 1;
}
