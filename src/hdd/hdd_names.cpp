// Partition and game names: what the partition table holds, and unique names.
#include <cstdio>
#include <cstring>

#include "hdd/hdd_manager.h"

bool hddValidName(const char* name) {
  const size_t n = std::strlen(name);
  if (n == 0 || n > size_t(kHddNameMax) || name[0] == ' ') return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c > 0x7E || c == ',' || c == '/') return false;
  }
  return true;
}

bool hddUniqueName(const char* const* names, int count, const char* requested, int maxLength, char* out,
                   int outSize) {
  std::snprintf(out, size_t(outSize), "%s", requested);
  int counter = 1;
  // Each walk that meets the candidate changes it; a name appended with a
  // counter may equal one met earlier in the walk, so walk until none is met.
  for (int walk = 0; walk <= count; ++walk) {
    bool met = false;
    for (int i = 0; i < count; ++i) {
      if (std::strcmp(names[i], out) != 0) continue;
      if (int(std::strlen(out)) >= maxLength) return false;
      std::snprintf(out, size_t(outSize), "%s%d", requested, counter++);
      met = true;
    }
    if (!met) return true;
  }
  return false;
}
