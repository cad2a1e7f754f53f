// Opening the two pad ports and choosing each pad's main mode.
#include "platform/clock.h"
#include "platform/pad.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// Each wait sleeps 1000 microseconds between up to 1000 state reads, about a second per call.
constexpr uint64_t kReadyPollMicros = 1000;
// A pad that stays busy longer than this is left to the polls, which skip it.
constexpr int kReadyPollLimit = 1000;

// A disconnected port counts as settled, so waiting on an empty port ends at once.
bool ready(int state) {
  return state == PAD_STATE_DISCONN || state == PAD_STATE_FINDCTP1 || state == PAD_STATE_STABLE;
}

int kindOf(int port) {
  // Index -1 asks for the number of modes; any DualShock entry among them makes the pad analog.
  int modes = padInfoMode(port, 0, PAD_MODETABLE, -1);
  if (modes <= 0) return PAD_KIND_NO_TABLE;
  for (int i = 0; i < modes; ++i)
    if (padInfoMode(port, 0, PAD_MODETABLE, i) == PAD_TYPE_DUALSHOCK) return PAD_KIND_ANALOG;
  return PAD_KIND_DIGITAL;
}

}  // namespace

int padWaitReady(int port, int slot) {
  int state = padGetState(port, slot);
  for (int tries = 0; !ready(state) && tries < kReadyPollLimit; ++tries) {
    platformWaitMicros(kReadyPollMicros);
    state = padGetState(port, slot);
  }
  return state;
}

int padsWaitAny() {
  int state0 = padGetState(0, 0), state1 = padGetState(1, 0);
  for (int tries = 0; !ready(state0) && !ready(state1) && tries < kReadyPollLimit; ++tries) {
    platformWaitMicros(kReadyPollMicros);
    state0 = padGetState(0, 0);
    state1 = padGetState(1, 0);
  }
  // When neither port became ready, port 1's last state is returned.
  return ready(state0) ? state0 : state1;
}

int padsInit() {
  padInit(0);
  for (int p = 0; p < 2; ++p) {
    PadPort& port = uiState().padPorts[p];
    port.kind = PAD_KIND_DIGITAL;
    // A failed open returns 0 at once and leaves any later port unopened.
    if (padPortOpen(p, 0, port.buffer) == 0) return 0;
    int state = padWaitReady(p, 0);
    if (state != PAD_STATE_DISCONN) port.kind = kindOf(p);
    // Empty ports get the locked DualShock main mode as well as analog pads.
    if (port.kind == PAD_KIND_ANALOG || state == PAD_STATE_DISCONN)
      padSetMainMode(p, 0, PAD_MMODE_DUALSHOCK, PAD_MMODE_LOCK);
    else
      padSetMainMode(p, 0, PAD_MMODE_DIGITAL, PAD_MMODE_UNLOCK);
    // The pad settles after the mode change before the next port is opened.
    padWaitReady(p, 0);
  }
  return 1;
}
