// Writing snapshots with libpng.
#include "platform/host/backend/script/snapshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

// Builds "X Y COLOUR TEXT" with X and Y in decimal and the colour as eight hex digits; for example
// x 10, y 20, colour 0xFF00FF00 and bytes "A\b" give "10 20 FF00FF00 A\x5cb".
std::string snapshotTextLine(const TextNote& note) {
  char head[64];
  std::snprintf(head, sizeof head, "%d %d %08X ", note.x, note.y, note.color);
  std::string line = head;
  // A glyph note replaces the text, so its bytes are never written: glyph 7 gives "\g007".
  if (note.glyph >= 0) {
    char glyph[24];
    std::snprintf(glyph, sizeof glyph, "\\g%03d", note.glyph);
    return line + glyph;
  }
  for (unsigned char c : note.bytes) {
    // The backslash is escaped too, so a literal "\g" or "\x" in the text cannot be read back as
    // an escape; only printable ASCII passes through as itself.
    if (c < 0x20 || c == 0x5C || c > 0x7E) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      line += esc;
    } else {
      line += char(c);
    }
  }
  return line;
}

bool writeFramePng(const std::string& path, const Frame& frame, std::string* error) {
  // The closer runs when this goes out of scope, so every return below closes the file.
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    *error = "cannot write " + path + ": out of memory";
    return false;
  }
  // Rows of RGB: the display shows no alpha.
  std::vector<png_byte> row(size_t(frame.width) * 3);
  // libpng reports errors by jumping back here, which frees its structures and returns false from
  // any later libpng call.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = "cannot write " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const uint32_t* src = frame.row(y);
    for (int x = 0; x < frame.width; ++x) {
      // The low byte of each pixel is written as red, bits 8 to 15 as green and bits 16 to 23 as
      // blue; the top byte is dropped.
      row[size_t(x) * 3] = png_byte(src[x]);
      row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
      row[size_t(x) * 3 + 2] = png_byte(src[x] >> 16);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered stdio writes can fail only at the flush, so a full disk shows up here rather than in
  // libpng.
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool writeSnapshot(const std::string& path, const Frame& frame, const std::vector<TextNote>& notes,
                   std::string* error) {
  // The text file is written only after the picture succeeds, so a failed PNG leaves no .txt; an
  // empty notes list gives an empty .txt.
  if (!writeFramePng(path + ".png", frame, error)) return false;
  std::string text;
  for (const TextNote& note : notes) text += snapshotTextLine(note) + "\n";
  std::unique_ptr<FILE, FileCloser> file(std::fopen((path + ".txt").c_str(), "wb"));
  if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
      std::fflush(file.get()) != 0) {
    *error = "cannot write " + path + ".txt: " + std::strerror(errno);
    return false;
  }
  return true;
}
