// The platform clock: the time of the run's backend (real, or the virtual
// time of headless runs), and the local calendar time.
#include <time.h>

#include "platform/clock.h"
#include "platform/host/backend/backend.h"
#include "platform/host/system/console_time.h"

uint64_t platformMicros() { return hostBackend().micros(); }

void platformWaitMicros(uint64_t micros) { hostBackend().waitMicros(micros); }

void platformLocalTime(uint8_t out[8]) {
  consoleTimeLocal(static_cast<int64_t>(time(nullptr)), 0, out);
}
