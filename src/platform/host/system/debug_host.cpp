// Debug output: standard output, flushed at once so lines interleave with
// whatever else the process prints and survive an abrupt end.
#include <cstdarg>
#include <cstdio>

#include "platform/debug.h"

void dbgPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(stdout);
}
