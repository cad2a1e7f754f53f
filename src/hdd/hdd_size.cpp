// The size chooser: a value in MB moved in steps of 128 MB, 1 GB and 10 GB.
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "hdd/hdd_manager.h"
#include "ui/hint_keys.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// One GB and ten GB, in MB.
constexpr int kGbMb = 1024;
constexpr int kTenGbMb = 10240;
constexpr int kSliderWidth = 152;

// A next value up to the maximum is accepted, and a larger one is clamped: 131000 + 128 gives
// 131072. A value already above the maximum, as a floor above it would give, is kept unchanged.
int up(int value, int next) {
  if (next <= kHddSizeMaxMb) return next;
  return value > kHddSizeMaxMb ? value : kHddSizeMaxMb;
}

// Decreases stop at minimumMb: at 600 with a minimum of 500, L1 gives 500.
int down(int next, int minimumMb) { return next < minimumMb ? minimumMb : next; }

void drawChooser(int value) {
  const GsColor frames = settings().GUI_Col_2_ABGR;
  const GsColor normal = settings().GUI_Col_4_ABGR;
  const int cx = screen().width / 2;
  const int cy = screen().height / 2;
  fillPopup(settings().GUI_Col_1_ABGR, cx - 96, cy - 48, cx + 96, cy + 48);
  outlineBox(cx - 96, cy - 48, cx + 96, cy + 48, frames);
  char text[64];
  std::snprintf(text, sizeof text, "%d %s", value, lang(181));
  textOut(text, cx - 4 * int(std::strlen(text)), cy - 32, normal, 1);
  const int left = cx - kSliderWidth / 2;
  fillSolid(frames, left, cy, left + kSliderWidth, cy + 2);
  const int shown = value < kHddSizeMaxMb ? value : kHddSizeMaxMb;
  // The value is capped at the maximum and scaled by the width over (max - step). 128 gives offset
  // 0, and 131072 gives 152, the slider's right end.
  const int marker = left + int(int64_t(shown) * kSliderWidth / (kHddSizeMaxMb - kHddSizeStepMb));
  fillSolid(normal, marker - 2, cy - 6, marker + 2, cy + 8);
  std::snprintf(text, sizeof text, "128%s            %3d%s", lang(181), 128, lang(182));
  textOut(text, cx - 4 * int(std::strlen(text)), cy + 12, normal, 1);

  char hint[256];
  std::snprintf(hint, sizeof hint,
                uiState().swapKeys ? "\xff" "1:%s \xff" "0:%s \xff" "3:%s \xff<\xff::-/+128%s L1/R1:-/+1%s L2/R2:-/+10%s"
                         : "\xff" "0:%s \xff" "1:%s \xff" "3:%s \xff<\xff::-/+128%s L1/R1:-/+1%s L2/R2:-/+10%s",
                lang(55), lang(57), lang(62), lang(181), lang(182), lang(182));
  fillBackdrop(settings().GUI_Col_1_ABGR, 0, screen().hintRow - 1, screen().width, screen().hintRow + 16);
  hintOut(hint, kFrameLeft, settings().GUI_Col_3_ABGR);
}

}  // namespace

// The first matching button in this order wins. R1 below 1 GB jumps straight to 1024 (300 becomes
// 1024) and otherwise adds 1024. R2 does the same with 10240. The decreasing buttons subtract and
// stop at the minimum.
int partitionSizeStep(int value, int minimumMb, uint32_t pressed) {
  if (pressed & PAD_RIGHT) return up(value, value + kHddSizeStepMb);
  if (pressed & PAD_LEFT) return down(value - kHddSizeStepMb, minimumMb);
  if (pressed & PAD_R1) return up(value, value < kGbMb ? kGbMb : value + kGbMb);
  if (pressed & PAD_L1) return down(value - kGbMb, minimumMb);
  if (pressed & PAD_R2) return up(value, value < kTenGbMb ? kTenGbMb : value + kTenGbMb);
  if (pressed & PAD_L2) return down(value - kTenGbMb, minimumMb);
  return value;
}

// The value starts at the minimum. Confirm is tested before back, so a press that sets both
// returns the value rather than -1.
int selectPartitionSize(int minimumMb) {
  int value = minimumMb;
  for (;;) {
    padWaitReady(0, 0);
    if (inputPoll() && uiState().pressedMask) {
      const uint32_t pressed = uiState().pressedMask;
      if (pressed & confirmButton()) return value;
      if (pressed & (backButton() | PAD_TRIANGLE)) return -1;
      value = partitionSizeStep(value, minimumMb, pressed);
    }
    drawChooser(value);
    screenPresent();
  }
}
