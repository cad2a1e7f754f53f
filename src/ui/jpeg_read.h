// The JPEG reading wrapper: libjpeg on an open file descriptor, delivering
// 3-byte RGB pixels whose width is rounded down to a multiple of 4 (the
// rightmost 0-3 columns are dropped). Greyscale and CMYK files come out as RGB.
#pragma once
#include <cstdint>

struct JpegReader;

// Decoded pixels: height rows of 3 * width bytes (width is a multiple of 4, so
// rows need no padding). Owned by the caller once delivered; freed with std::free.
struct JpegPixels {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// Opens a decompression on fd and reads the header. Null when the file is no
// JPEG the decoder accepts, or when its declared size alone asks more work of
// the decoder than a file of its length may. *width (rounded down to 4) and
// *height give the picture's full size.
JpegReader* jpegOpen(int fd, int* width, int* height);

// Decodes at a reduced DCT scale when the picture is at least twice the
// target in both directions: the smallest of 1/2, 1/4 and 1/8 that still
// leaves it at least as large as the target. 0 (or a target of 0) decodes at
// full size.
void jpegTarget(JpegReader* reader, int targetWidth, int targetHeight);

// Decodes the whole picture. 1 with the pixels in *out, -1 when decoding
// fails or the file's scans ask too much work (nothing is left allocated).
int jpegDecode(JpegReader* reader, JpegPixels* out);

// Ends the decompression and frees the reader (null is accepted).
void jpegClose(JpegReader* reader);
