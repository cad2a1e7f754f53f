/*
 * Formats printf-style text into a fixed buffer, cutting it to size.
 */
#include "core/text_value.h"

#include <cstdarg>
#include <cstdio>

void formatText(char* out, size_t size, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(out, size, format, ap);
  va_end(ap);
}
