// The power service: the power button shuts the console down.
#include "core/core_state.h"
#include "core/modules.h"
#include "core/modules_internal.h"
#include "platform/clock.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/power.h"

namespace {

// The expansion bay normally switches off at the first request; give up after
// a few seconds rather than hang the power-off.
constexpr int kBayOffTries = 50;

void powerButton(void*) { shutdownConsole(); }

}  // namespace

void startPowerService() {
  powerInit();
  powerSetCallback(powerButton, nullptr);
}

void shutdownConsole() {
  if (coreState().moduleFlags.dev9Present) {
    fioDevctl("pfs:", 0x5003, nullptr, 0, nullptr, 0);
    int tries = 0;
    while (fioDevctl("dev9x:", 0x4402, nullptr, 0, nullptr, 0) < 0 && ++tries < kBayOffTries) {
      platformWaitMicros(100000);
    }
    if (tries >= kBayOffTries) dbgPrintf("dev9x: would not switch off\n");
  }
  powerShutdown();
}
