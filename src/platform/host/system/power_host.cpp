// The power-off service: shutting down ends the process.
#include "platform/debug.h"
#include "platform/host/system/exit_host.h"
#include "platform/host/system/host_state.h"
#include "platform/host/system/power_host.h"
#include "platform/power.h"

namespace {

PowerState& power() { return hostState().power; }

}  // namespace

int powerInit() { return 0; }

void powerSetCallback(void (*callback)(void*), void* arg) {
  power().callback = callback;
  power().arg = arg;
}

void powerShutdown() {
  dbgPrintf("Power off\n");
  hostExit(0);
}

void hostPowerButton() {
  if (power().callback) {
    auto callback = power().callback;
    power().callback = nullptr;  // the button is pressed once
    callback(power().arg);
    return;
  }
  powerShutdown();
}
