// Turning CNF values into fields.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <cstring>

// Copies value into a field of size bytes, cutting it to size - 1 bytes.
inline void copyValue(char* field, size_t size, const char* value) {
  size_t n = std::strlen(value);
  if (n >= size) n = size - 1;
  std::memcpy(field, value, n);
  field[n] = '\0';
}

// Standard decimal conversion kept to 32 bits, whatever the value's range.
inline int decimalValue(const char* value) {
  return static_cast<int>(static_cast<unsigned long>(std::strtol(value, nullptr, 10)));
}

// snprintf that cuts silently: paths and messages are cut to their buffers.
void formatText(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
