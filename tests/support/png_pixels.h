// Reading the pixels of a snapshot picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row after row
  uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The picture of a PNG file as 8-bit RGB; false when it cannot be read.
bool readPngPixels(const std::string& path, PngPixels* out);

}  // namespace harness
