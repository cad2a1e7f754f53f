// The kanji font of the Game Title view, loaded on demand from the launch
// directory's "VAVIV100.ORO".
#include <cstdio>
#include <cstring>
#include <memory>

#include "browser/browser_shared.h"
#include "browser/view_mode.h"
#include "config/locations.h"
#include "fs/file_ops.h"
#include "fs/paths.h"
#include "fs/vrw_path.h"
#include "ui/sjis.h"
#include "ui/ui_state.h"

namespace {

// Returns false only when the file cannot be opened. A file of any size other than
// `kKanjiFontSize`, or a short read, still returns true with no font installed. On success
// `browserShared().titleFont` owns the buffer and `uiState().kanjiFont` borrows its pointer.
bool readFont(char* path) {
  const int fd = fsOpen(path, kOpenRead);
  if (fd < 0) return false;
  const int size = fsSeek(fd, 0, FIO_SEEK_END);
  if (size == kKanjiFontSize) {
    fsSeek(fd, 0, FIO_SEEK_SET);
    auto buffer = std::make_unique<uint8_t[]>(kKanjiFontSize);
    if (fsRead(fd, buffer.get(), kKanjiFontSize) == kKanjiFontSize) {
      browserShared().titleFont = std::move(buffer);
      uiState().kanjiFont = browserShared().titleFont.get();
    }
  }
  fsClose(fd);
  return true;
}

}  // namespace

// Does nothing while a kanji font is set or after a failure already noted. A `VRW:` path that does
// not resolve, or a file that cannot be opened, sets `titleFontFailed` so later calls skip the
// search.
void loadTitleFont() {
  if (uiState().kanjiFont != nullptr || browserShared().titleFontFailed) return;
  char path[kPathBytes];
  if (resolveVrwPath(path, "VRW:/VAVIV100.ORO") != 1) {
    browserShared().titleFontFailed = true;
    return;
  }
  // "cdrom" paths get the ";1" suffix appended, only when it fits in the buffer.
  if (hasPrefix(path, "cdrom") && std::strlen(path) + 2 < sizeof path) std::strcat(path, ";1");
  if (!readFont(path)) browserShared().titleFontFailed = true;
}

void clearTitleFontFailure() { browserShared().titleFontFailed = false; }

// `kanjiFont` is cleared only when it points at this buffer, so a font set from elsewhere stays in
// place. The buffer is freed either way.
void releaseTitleFont() {
  if (uiState().kanjiFont == browserShared().titleFont.get()) uiState().kanjiFont = nullptr;
  browserShared().titleFont.reset();
}
