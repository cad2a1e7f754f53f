// The kanji font of the Game Title view, loaded on demand from the launch
// directory's "VAVIV100.ORO".
#include <cstdio>
#include <cstring>
#include <memory>

#include "browser/view_mode.h"
#include "config/locations.h"
#include "fs/file_ops.h"
#include "fs/paths.h"
#include "fs/vrw_path.h"
#include "ui/sjis.h"

namespace {

std::unique_ptr<uint8_t[]> fontBuffer;
bool loadFailed = false;

bool readFont(char* path) {
  const int fd = fsOpen(path, kOpenRead);
  if (fd < 0) return false;
  const int size = fsSeek(fd, 0, FIO_SEEK_END);
  if (size == kKanjiFontSize) {
    fsSeek(fd, 0, FIO_SEEK_SET);
    auto buffer = std::make_unique<uint8_t[]>(kKanjiFontSize);
    if (fsRead(fd, buffer.get(), kKanjiFontSize) == kKanjiFontSize) {
      fontBuffer = std::move(buffer);
      kanjiFont = fontBuffer.get();
    }
  }
  fsClose(fd);
  return true;
}

}  // namespace

void loadTitleFont() {
  if (kanjiFont != nullptr || loadFailed) return;
  char path[kPathBytes];
  if (resolveVrwPath(path, "VRW:/VAVIV100.ORO") != 1) {
    loadFailed = true;
    return;
  }
  if (hasPrefix(path, "cdrom") && std::strlen(path) + 2 < sizeof path) std::strcat(path, ";1");
  if (!readFont(path)) loadFailed = true;
}

void clearTitleFontFailure() { loadFailed = false; }

void releaseTitleFont() {
  if (kanjiFont == fontBuffer.get()) kanjiFont = nullptr;
  fontBuffer.reset();
}
