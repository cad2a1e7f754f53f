// The platform clock: the time of the run's backend (real, or the virtual
// time of headless runs), and the local calendar time.
#include <time.h>

#include "platform/clock.h"
#include "platform/host/backend/backend.h"
#include "platform/host/backend/headless/script_run.h"

uint64_t platformMicros() { return hostBackend().micros(); }

void platformWaitMicros(uint64_t micros) {
  hostBackend().waitMicros(micros);
  scriptTick();
}

void platformLocalTime(uint8_t out[8]) {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  int year = local.tm_year + 1900;
  out[0] = 0;
  out[1] = uint8_t(local.tm_sec);
  out[2] = uint8_t(local.tm_min);
  out[3] = uint8_t(local.tm_hour);
  out[4] = uint8_t(local.tm_mday);
  out[5] = uint8_t(local.tm_mon + 1);
  out[6] = uint8_t(year & 0xFF);
  out[7] = uint8_t(year >> 8);
}
