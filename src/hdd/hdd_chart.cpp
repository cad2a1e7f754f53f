// The usage chart: a filled ellipse of 360 radial lines, the used part and
// the free part in their own colours.
#include <cmath>

#include "core/settings.h"
#include "hdd/hdd_manager.h"
#include "platform/gs.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

struct Directions {
  float cosine[360];
  float sine[360];
  Directions() {
    // Line k points k - 90 degrees from the x axis: the first straight up, then clockwise.
    for (int k = 0; k < 360; ++k) {
      const double a = (k - 90) * 3.14159265358979323846 / 180.0;
      cosine[k] = float(std::cos(a));
      sine[k] = float(std::sin(a));
    }
  }
};

const Directions& directions() {
  static const Directions d;
  return d;
}

}  // namespace

void drawUsageChart(int cx, int cy, int radiusX, int radiusY, int percent) {
  const Directions& d = directions();
  const float x0 = float(cx), y0 = float(cy);
  for (int k = 0; k < 360; ++k) {
    const GsColor colour = k * 100 / 360 < percent ? settings().GUI_Col_5_ABGR : settings().GUI_Col_6_ABGR;
    const float x = std::round(x0 + radiusX * d.cosine[k]);
    const float y = std::round(y0 + radiusY * d.sine[k]);
    gsPrimLine(screen().gs, x0, y0, x, y, 0, colour);
    gsPrimLine(screen().gs, x0, y0, x + 1, y, 0, colour);
    gsPrimLine(screen().gs, x0, y0, x, y + 1, 0, colour);
  }
}
