/*
 * Serves debug output, clock and calendar straight from the C library and POSIX: each message is
 * flushed to stdout, time is CLOCK_MONOTONIC in microseconds, and local time fills the console's
 * 8-byte stamp.
 */
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <time.h>

#include "platform/clock.h"
#include "platform/debug.h"

void dbgPrintf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vfprintf(stdout, format, ap);
  va_end(ap);
  std::fflush(stdout);
}

uint64_t platformMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000 + uint64_t(ts.tv_nsec) / 1000;
}

void platformWaitMicros(uint64_t micros) {
  // For example, 1500000 microseconds becomes 1 s and 500000000 ns.
  timespec ts{time_t(micros / 1000000), long(micros % 1000000) * 1000};
  nanosleep(&ts, nullptr);
}

void platformLocalTime(uint8_t out[8]) {
  time_t now = time(nullptr);
  tm t;
  localtime_r(&now, &t);
  out[0] = 0;
  out[1] = uint8_t(t.tm_sec);
  out[2] = uint8_t(t.tm_min);
  out[3] = uint8_t(t.tm_hour);
  out[4] = uint8_t(t.tm_mday);
  out[5] = uint8_t(t.tm_mon + 1);
  unsigned year = unsigned(t.tm_year + 1900);
  out[6] = uint8_t(year & 0xFF);
  out[7] = uint8_t(year >> 8);
}
