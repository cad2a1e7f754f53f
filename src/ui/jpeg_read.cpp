#include "ui/jpeg_read.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "fs/file_ops.h"

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// A header may claim up to 65500 x 65500 pixels; a decode larger than this
// is refused rather than exhausting memory on a damaged or hostile file.
constexpr uint64_t kMaxDecodedPixels = uint64_t(1) << 27;
constexpr long kMaxDecoderMemory = 1L << 30;
// The work a file may ask of the decoder, counted in pixels per scan (a
// baseline picture is one pass over its pixels, a progressive one a pass per
// scan): up to a floor no ordinary picture reaches, and beyond it in
// proportion to the file's length. A file built to stall the decoder (a frame
// declaring a huge size over a few bytes, one scan repeated thousands of
// times) is passed over at once or within about a second, not after minutes.
constexpr uint64_t kWorkFloor = uint64_t(12) * 12'000'000;  // twelve scans of twelve million pixels
constexpr uint64_t kWorkPerByte = 500;
constexpr int kMaxScans = 500;

}  // namespace

struct JpegReader {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_source_mgr source;
  jpeg_progress_mgr progress;
  uint64_t workLimit;
  std::jmp_buf failed;
  int fd;
  bool created;
  bool started;
  JOCTET* chunk;
  uint8_t* row;
  uint8_t* pixels;
};

namespace {

JpegReader* owner(j_common_ptr info) {
  return reinterpret_cast<JpegReader*>(reinterpret_cast<char*>(info) - offsetof(JpegReader, info));
}

void failDecode(j_common_ptr info) { std::longjmp(owner(info)->failed, 1); }
void quietMessage(j_common_ptr) {}

// The file's length in bytes (0 when it cannot be told); the position stays.
uint64_t fileLength(int fd) {
  const int at = fsSeek(fd, 0, 1);
  const int end = fsSeek(fd, 0, 2);
  fsSeek(fd, at < 0 ? 0 : at, 0);
  return end > 0 ? uint64_t(end) : 0;
}

// True while the scans read so far stay within the file's share of work.
bool withinWork(const JpegReader& r, int scans) {
  if (scans > kMaxScans) return false;
  const uint64_t pixels = uint64_t(r.info.image_width) * r.info.image_height;
  return pixels * uint64_t(scans < 1 ? 1 : scans) <= r.workLimit;
}

// Called by the decoder between rows of every pass: stops it once a new scan
// takes the work past the limit.
void watchWork(j_common_ptr info) {
  const JpegReader& r = *owner(info);
  if (!withinWork(r, r.info.input_scan_number)) failDecode(info);
}

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info) {
  JpegReader* r = owner(reinterpret_cast<j_common_ptr>(info));
  int got = fsRead(r->fd, r->chunk, int(kReadChunk));
  if (got <= 0) {
    // The end came early: an end-of-image marker lets the decoder finish
    // with what it has (a truncated file shows its upper part).
    r->chunk[0] = 0xFF;
    r->chunk[1] = JPEG_EOI;
    got = 2;
  }
  r->source.next_input_byte = r->chunk;
  r->source.bytes_in_buffer = size_t(got);
  return TRUE;
}

void skipInput(j_decompress_ptr info, long count) {
  JpegReader* r = owner(reinterpret_cast<j_common_ptr>(info));
  while (count > long(r->source.bytes_in_buffer)) {
    count -= long(r->source.bytes_in_buffer);
    fillInput(info);
  }
  r->source.next_input_byte += count;
  r->source.bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

bool cmykInput(const jpeg_decompress_struct& info) {
  return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// CMYK pixels to RGB; Adobe files store the inks inverted.
void cmykRow(const uint8_t* in, uint8_t* out, int width, bool inverted) {
  for (int x = 0; x < width; ++x, in += 4, out += 3) {
    unsigned c = in[0], m = in[1], y = in[2], k = in[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    out[0] = uint8_t(c * k / 255);
    out[1] = uint8_t(m * k / 255);
    out[2] = uint8_t(y * k / 255);
  }
}

}  // namespace

namespace {

// Creates the decompression and reads the header; false when libjpeg refuses.
bool readHeader(JpegReader* r) {
  if (setjmp(r->failed)) return false;
  jpeg_create_decompress(&r->info);
  r->created = true;
  r->info.mem->max_memory_to_use = kMaxDecoderMemory;
  r->source.init_source = initSource;
  r->source.fill_input_buffer = fillInput;
  r->source.skip_input_data = skipInput;
  r->source.resync_to_restart = jpeg_resync_to_restart;
  r->source.term_source = termSource;
  r->info.src = &r->source;
  r->progress.progress_monitor = watchWork;
  r->info.progress = &r->progress;
  jpeg_read_header(&r->info, TRUE);
  r->info.out_color_space = cmykInput(r->info) ? JCS_CMYK : JCS_RGB;
  jpeg_calc_output_dimensions(&r->info);
  return true;
}

}  // namespace

JpegReader* jpegOpen(int fd, int* width, int* height) {
  auto* r = static_cast<JpegReader*>(std::calloc(1, sizeof(JpegReader)));
  if (!r) return nullptr;
  r->fd = fd;
  r->workLimit = std::max(kWorkFloor, fileLength(fd) * kWorkPerByte);
  r->chunk = static_cast<JOCTET*>(std::malloc(kReadChunk));
  r->info.err = jpeg_std_error(&r->errors);
  r->errors.error_exit = failDecode;
  r->errors.output_message = quietMessage;
  if (!r->chunk || !readHeader(r)) {
    jpegClose(r);
    return nullptr;
  }
  *width = int(r->info.output_width & ~3u);
  *height = int(r->info.output_height);
  // The declared size alone may already ask too much for the file's length.
  if (*width <= 0 || *height <= 0 || !withinWork(*r, 1)) {
    jpegClose(r);
    return nullptr;
  }
  return r;
}

void jpegTarget(JpegReader* r, int targetWidth, int targetHeight) {
  if (!r || targetWidth <= 0 || targetHeight <= 0) return;
  const unsigned w = r->info.image_width, h = r->info.image_height;
  if (w < 2u * unsigned(targetWidth) || h < 2u * unsigned(targetHeight)) return;
  for (unsigned denom = 8; denom >= 2; denom /= 2) {
    // The decoder's reduced size rounds up; the width then loses up to 3 columns.
    unsigned sw = ((w + denom - 1) / denom) & ~3u, sh = (h + denom - 1) / denom;
    if (sw >= unsigned(targetWidth) && sh >= unsigned(targetHeight)) {
      r->info.scale_num = 1;
      r->info.scale_denom = denom;
      return;
    }
  }
}

int jpegDecode(JpegReader* r, JpegPixels* out) {
  if (!r || !out) return -1;
  if (setjmp(r->failed)) {
    std::free(r->pixels);
    r->pixels = nullptr;
    return -1;
  }
  jpeg_calc_output_dimensions(&r->info);
  const int width = int(r->info.output_width & ~3u), height = int(r->info.output_height);
  if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > kMaxDecodedPixels) return -1;
  const bool cmyk = r->info.out_color_space == JCS_CMYK;
  const size_t rowBytes = size_t(width) * 3;
  r->pixels = static_cast<uint8_t*>(std::malloc(rowBytes * size_t(height)));
  if (!r->pixels) return -1;
  if (!r->row) {
    r->row = static_cast<uint8_t*>(std::malloc(size_t(r->info.output_width) * 4));
    if (!r->row) {
      std::free(r->pixels);
      r->pixels = nullptr;
      return -1;
    }
  }
  jpeg_start_decompress(&r->info);
  r->started = true;
  const bool inverted = r->info.saw_Adobe_marker;
  while (r->info.output_scanline < r->info.output_height) {
    uint8_t* dest = r->pixels + size_t(r->info.output_scanline) * rowBytes;
    JSAMPROW rows[1] = {r->row};
    if (jpeg_read_scanlines(&r->info, rows, 1) != 1) {
      std::free(r->pixels);
      r->pixels = nullptr;
      return -1;
    }
    if (cmyk)
      cmykRow(r->row, dest, width, inverted);
    else
      std::memcpy(dest, r->row, rowBytes);
  }
  out->pixels = r->pixels;
  out->width = width;
  out->height = height;
  r->pixels = nullptr;
  return 1;
}

void jpegClose(JpegReader* r) {
  if (!r) return;
  if (r->created) {
    if (!setjmp(r->failed)) jpeg_destroy_decompress(&r->info);
  }
  std::free(r->pixels);
  std::free(r->row);
  std::free(r->chunk);
  std::free(r);
}
