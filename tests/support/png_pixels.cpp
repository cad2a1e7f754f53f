/*
 * Decodes a PNG into 8-bit RGB and repacks each pixel as 0xRRGGBB, the reverse byte order of
 * pngPixel in picture_files.
 */
#include "support/png_pixels.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace harness {

bool readPngPixels(const std::string& path, PngPixels* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // out is left unchanged on any failure.
  out->width = int(image.width);
  out->height = int(image.height);
  out->rgb.resize(size_t(out->width) * size_t(out->height));
  // Example: bytes 12 34 56 become 0x123456.
  for (size_t i = 0; i < out->rgb.size(); ++i)
    out->rgb[i] = uint32_t(bytes[3 * i]) << 16 | uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
  return true;
}

}  // namespace harness
