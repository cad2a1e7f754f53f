// JPEG files made at test time, and pixels read back from snapshot PNGs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct JpegMake {
  int components = 3;        // 1 greyscale, 3 colour, 4 CMYK (Adobe, inks inverted)
  bool progressive = false;
  int quality = 95;
};

// Colour of pixel (x, y): components bytes written to px.
using PixelFn = std::function<void(int x, int y, uint8_t* px)>;

// A JPEG file's bytes.
std::string makeJpeg(int width, int height, const PixelFn& pixel, const JpegMake& how = {});
// One colour everywhere.
std::string plainJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, const JpegMake& how = {});

// Files that ask the decoder for far more work than their length suggests:
// the file with its last scan repeated `times` more times (in a progressive
// file each copy is one more pass over the whole picture), and the file whose
// frame header declares another size over the same data.
std::string repeatLastScan(const std::string& jpeg, int times);
std::string withDeclaredSize(const std::string& jpeg, int width, int height);

// Pixel (x, y) of a PNG file as 0xBBGGRR; false when the file cannot be read.
bool pngPixel(const std::string& path, int x, int y, uint32_t* rgb);

// True when every channel of a and b (0xBBGGRR) is within tolerance.
bool nearColour(uint32_t a, uint32_t b, int tolerance);
