/*
 * Builds JPEG test inputs with libjpeg and reads PNG snapshots back with libpng's simplified API.
 * makeJpeg compresses rows produced by a per-pixel callback into memory, and plainJpeg fills every
 * pixel with one colour. repeatLastScan and withDeclaredSize edit a finished file's bytes so that
 * its decoding cost far exceeds what its size suggests. pngPixel and nearColour compare snapshot
 * pixels packed as 0xBBGGRR.
 */
#include "support/picture_files.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>

std::string makeJpeg(int width, int height, const PixelFn& pixel, const JpegMake& how) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = how.components;
  // Any component count other than 1 or 4 is compressed as RGB.
  info.in_color_space = how.components == 1 ? JCS_GRAYSCALE : how.components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, how.quality, TRUE);
  if (how.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(width) * size_t(how.components));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixel(x, y, &row[size_t(x) * size_t(how.components)]);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

std::string plainJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, const JpegMake& how) {
  return makeJpeg(
      width, height,
      [&](int, int, uint8_t* px) {
        px[0] = r, px[1] = g, px[2] = b;
      },
      how);
}

std::string repeatLastScan(const std::string& jpeg, int times) {
  // Entropy-coded data never holds FF DA (a data byte FF is followed by 00),
  // so the last such pair starts the last scan, which runs to the end marker.
  const size_t scan = jpeg.rfind("\xFF\xDA");
  // Assumes the file ends with the two-byte end marker; the copied scan runs from the last FF DA
  // up to it.
  const size_t end = jpeg.size() - 2;
  if (scan == std::string::npos || scan > end) return jpeg;
  std::string out = jpeg.substr(0, end);
  // Example: a 1000-byte file with its last scan at 600 and times 2 gives the first 998 bytes, two
  // copies of bytes 600 to 997, then the end marker, 1796 bytes in all.
  for (int i = 0; i < times; ++i) out.append(jpeg, scan, end - scan);
  return out + jpeg.substr(end);
}

std::string withDeclaredSize(const std::string& jpeg, int width, int height) {
  std::string out = jpeg;
  // Walk the header segments to the frame header (SOF0 to SOF2).
  for (size_t at = 2; at + 9 < out.size() && uint8_t(out[at]) == 0xFF;) {
    const uint8_t marker = uint8_t(out[at + 1]);
    if (marker >= 0xC0 && marker <= 0xC2) {
      // In a frame header, two length bytes and one precision byte follow the marker, so height
      // sits at +5 and width at +7, both big-endian: width 300 writes 01 2C.
      out[at + 5] = char(height >> 8), out[at + 6] = char(height & 0xFF);
      out[at + 7] = char(width >> 8), out[at + 8] = char(width & 0xFF);
      break;
    }
    // Segment lengths count their own two bytes but not the marker, hence the extra 2.
    at += 2 + (size_t(uint8_t(out[at + 2])) << 8 | uint8_t(out[at + 3]));
  }
  return out;
}

bool pngPixel(const std::string& path, int x, int y, uint32_t* rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
  if (x < 0 || y < 0 || x >= int(image.width) || y >= int(image.height)) return false;
  // Rows are packed three bytes per pixel with no padding (stride 0), so pixel (x, y) starts at
  // (y*width + x)*3.
  const uint8_t* p = &pixels[(size_t(y) * image.width + size_t(x)) * 3];
  *rgb = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
  return true;
}

bool nearColour(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d < -tolerance || d > tolerance) return false;
  }
  return true;
}
