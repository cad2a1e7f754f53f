// The current font: the built-in glyphs or an 8 x 16 FNT 2.0 font file.
#include <cstring>
#include <memory>

#include "assets/font_builtin.h"
#include "fs/file_ops.h"
#include "fs/paths.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Together with the next constants, a file must be between 4602 and 4700 bytes.
constexpr int kFntMaxSize = 4701;       // a file must be smaller than this
constexpr int kFntHeaderCheck = 84;     // header bytes the checks look at
constexpr int kFntBitmapOffset = 1018;  // 118-byte header + 225 four-byte character entries
constexpr int kFntFirstCode = 32;
// 224 glyphs of 16 row bytes each, or 3584 bytes.
constexpr int kFntBitmapBytes = (256 - kFntFirstCode) * 16;

void useBuiltinFont() { std::memcpy(uiState().currentFont, kBuiltinFont, sizeof uiState().currentFont); }

// Version 2.0, 96 dpi both ways, weight 400.
bool headerAcceptable(const unsigned char* h) {
  return h[0] == 0 && h[1] == 2 && h[70] == 0x60 && h[72] == h[70] && h[83] == 0x90;
}

// Closes the file on every return path of readFontFile.
struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) fsClose(fd);
  }
};

bool readFontFile(const char* path) {
  auto devicePath = std::make_unique<char[]>(kPathBytes);
  if (toDevicePath(path, devicePath.get()) < 0) return false;
  FileCloser file{fsOpen(devicePath.get(), kOpenRead)};
  if (file.fd < 0) return false;
  int size = fsSeek(file.fd, 0, FIO_SEEK_END);
  // Seeking to the end returns the file size, which is checked before anything is read.
  if (size < kFntBitmapOffset + kFntBitmapBytes || size >= kFntMaxSize) return false;
  unsigned char header[kFntHeaderCheck];
  if (fsSeek(file.fd, 0, FIO_SEEK_SET) != 0 || fsRead(file.fd, header, sizeof header) != int(sizeof header))
    return false;
  if (!headerAcceptable(header)) return false;
  // The glyphs are read into a local buffer so that a short read leaves the current font
  // untouched.
  uint8_t glyphs[256 - kFntFirstCode][16];
  if (fsSeek(file.fd, kFntBitmapOffset, FIO_SEEK_SET) != kFntBitmapOffset ||
      fsRead(file.fd, glyphs, kFntBitmapBytes) != kFntBitmapBytes)
    return false;
  // Codes 0 to 31 are blanked, because the file holds no glyphs for them.
  std::memset(uiState().currentFont, 0, kFntFirstCode * 16);
  std::memcpy(uiState().currentFont[kFntFirstCode], glyphs, sizeof glyphs);
  return true;
}

}  // namespace

int fontLoad(const char* path) {
  // A null or empty path, or any failed check, falls back to the built-in font and returns 0.
  if (path && path[0] && readFontFile(path)) return 1;
  useBuiltinFont();
  return 0;
}
