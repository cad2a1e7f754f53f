// One frame of the picture: letter-boxed, zoomed, panned, faded, with its title and footer.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "viewer/viewer_part.h"
#include "viewer/viewer_state.h"

// Any value other than the three named transitions takes text 90.
const char* transitionName(int transition) {
  switch (transition) {
    case kTransitionZoom: return lang(295);
    case kTransitionFade: return lang(296);
    case kTransitionZoomFade: return lang(297);
    default: return lang(90);
  }
}

// From 60 seconds on, the time is shown in minutes and seconds: 125 gives "2 m 5 sec".
void formatTimerText(char* out, int size, int seconds) {
  if (seconds >= 60)
    std::snprintf(out, size_t(size), "%s: %d m %d sec  %s: ", lang(293), seconds / 60, seconds % 60, lang(294));
  else
    std::snprintf(out, size_t(size), "%s: %d sec  %s: ", lang(293), seconds, lang(294));
}

// Finds the part of the texture shown at this zoom and pan. On each axis the margin o equals size
// * (zoom - 1) / 4. For size 256 at zoom 2, o = 64, so pan 0 shows 64-192, pan 1 shows 128-256 and
// pan -1 shows 0-128. At zoom 3 the window shrinks to 128-128.
TextureWindow textureWindow(float tw, float th, float zoom, float panX, float panY) {
  if (zoom == 1) return {0, 0, tw, th};
  auto axis = [zoom](float size, float pan, float* low, float* high) {
    const float o = size * 0.125f - (1.5f - zoom) * (size * 0.25f);
    *low = std::max(0.0f, o + pan * o);
    *high = std::min(size, size - (2 * o - *low));
  };
  TextureWindow w{};
  axis(tw, panX, &w.left, &w.right);
  axis(th, panY, &w.top, &w.bottom);
  return w;
}

void queuePictureFrame() {
  ViewerPicture& p = uiState().viewerPicture;
  const bool full = p.fullScreen != 0;
  // Full screen uses the whole screen. Otherwise the picture sits 16 pixels in from the sides,
  // between kFrameTop and frameBottom.
  const float x0 = full ? 0 : 16, x1 = full ? float(screen().width) : float(screen().width - 16);
  const float y0 = full ? 0 : float(kFrameTop), y1 = full ? float(screen().height) : float(screen().frameBottom);
  const float width = x1 - x0, height = y1 - y0;
  float m = 0, n = 0;
  // Letter-boxing: m is the border at each side and n the border top and bottom. For a 608 x 400
  // area at aspect 4/3, m is about 37 and n is 0. An aspect of 0 or less fills the area.
  if (p.aspect > 0) {
    m = std::max(0.0f, (width - height * p.aspect) / 2);
    n = std::max(0.0f, (height - width / p.aspect) / 2);
  }
  // A picture at zoom 1 is always centred, so leftover pan values are cleared.
  if (viewer().zoom == 1) viewer().panX = viewer().panY = 0;
  const TextureWindow w = textureWindow(p.texWidth, p.texHeight, viewer().zoom, viewer().panX, viewer().panY);

  screenClear(settings().GUI_Col_1_ABGR);
  fillSolid(settings().GUI_Col_8_ABGR, int(x0), int(y0), int(x1), int(y1));
  // A fade of 0-100 scales to a grey of 0-128 that modulates the texture. The clamp keeps it
  // within 0-255.
  const unsigned t = unsigned(std::clamp(int(viewer().fade * 1.28), 0, 255));
  const GsColor colour = gsRgbaq(t, t, t, 0x80);
  if (p.texWidth > 0 && p.texHeight > 0) {
    // For rotation 2, the texture's corners are swapped, which flips both axes.
    if (p.rotation == 2)
      gsPrimSpriteTexture(screen().gs, &p.texture, x0 + m, y0 + n, w.right, w.bottom, x1 - m, y1 - n, w.left, w.top,
                          0, colour);
    else
      gsPrimSpriteTexture(screen().gs, &p.texture, x0 + m, y0 + n, w.left, w.top, x1 - m, y1 - n, w.right, w.bottom,
                          0, colour);
  }
  // The texture draws above do not use skinTint; the brightness-50 tint is set again for what
  // follows.
  tintFromBrightness(50);

  // The title and footer are shown only in the framed view.
  if (!full) {
    const char* slash = std::strrchr(viewer().picturePath, '/');
    const char* name = slash ? slash + 1 : viewer().picturePath;
    char title[kPathSize + 128];
    std::snprintf(title, sizeof title, "%s  %s: %s  %s: %d*%d ", lang(289), lang(290), name, lang(291), int(p.width),
                  int(p.height));
    char timer[128];
    formatTimerText(timer, sizeof timer, viewer().countdown);
    char footer[256];
    std::snprintf(footer, sizeof footer, "Select: %s  %s%s", lang(292), timer, transitionName(viewer().transition));
    screenTemplate(title, footer);
  }
}

// Every transition step and control redraws the whole frame this way.
void drawPicture() {
  queuePictureFrame();
  screenPresent();
}
