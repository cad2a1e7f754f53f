// The New Icon command: asks for a title and an icon text and gives the folder
// being browsed its "icon.sys" and "icon.icn", asking before replacing either.
#include <cstdio>
#include <cstring>
#include <vector>

#include "browser/icon_files.h"
#include "browser/icon_maker.h"
#include "core/language.h"
#include "fs/file_ops.h"
#include "fs/paths.h"
#include "ui/dialog.h"

namespace {

constexpr int kEntryBytes = 37;   // what the keyboard edits, and its NUL
constexpr int kEntryMaximum = 36;
constexpr int kLangIconTitle = 311;  // "Icon Title"
constexpr int kLangIconText = 312;     // "IconText"
constexpr int kLangExists = 310;       // "file already exists"
constexpr int kLangOverwrite = 151;    // "Do you wish to overwrite it"

// The device path of name inside directory; false when it does not fit.
bool iconPath(const char* directory, const char* name, char* out) {
  char folder[kPathBytes];
  if (toDevicePath(directory, folder) < 0) return false;
  if (std::snprintf(out, kPathBytes, "%s%s", folder, name) >= int(kPathBytes)) return false;
  hostConvertPath(out);
  return true;
}

// An icon file about to be replaced: its bytes are kept until the new one is
// written whole, so that a device too full for the new file gets the old one back.
struct Replaced {
  bool kept = false;
  std::vector<uint8_t> bytes;
};

constexpr int kKeepLimit = 8 * 1024 * 1024;  // larger than any icon a card can hold

void keepBytes(int fd, Replaced* old) {
  const int size = fsSeek(fd, 0, FIO_SEEK_END);
  if (size < 0 || size > kKeepLimit || fsSeek(fd, 0, FIO_SEEK_SET) != 0) return;
  old->bytes.resize(size_t(size));
  old->kept = size == 0 || fsRead(fd, old->bytes.data(), size) == size;
}

// True when the file may be written: it is not there, or the user agreed and
// the old one is gone (its bytes in old).
bool mayWrite(char* path, const char* name, Replaced* old) {
  char probe[kPathBytes];
  std::snprintf(probe, sizeof probe, "%s", path);
  const int fd = fsOpen(probe, kOpenRead);
  if (fd < 0) return true;
  keepBytes(fd, old);
  fsClose(fd);
  char question[512];
  std::snprintf(question, sizeof question, "\n\"%s\" %s.\n\n%s ?", name, lang(kLangExists), lang(kLangOverwrite));
  if (confirmDialog(question) == -1) return false;
  fsRemove(path);
  return true;
}

void restoreIfFailed(int written, const char* path, const Replaced& old) {
  if (written < 0 && old.kept) writeIconFile(path, old.bytes.data(), int(old.bytes.size()));
}

void startEntry(char* buffer, int langNumber) {
  std::snprintf(buffer, kEntryBytes, "%.*s", kIconTitleChars, lang(langNumber));
}

}  // namespace

void newIconCommand(const char* directory) {
  if (hasPrefix(directory, "cdfs") || directory[0] == '\0') return;  // nothing can be written there
  char text[kEntryBytes];
  startEntry(text, kLangIconTitle);
  if (textEntry(text, kEntryMaximum) <= 0) return;

  char path[kPathBytes];
  Replaced oldSys;
  if (!iconPath(directory, "icon.sys", path) || !mayWrite(path, "icon.sys", &oldSys)) return;
  restoreIfFailed(writeIconSys(text, "icon.icn", path), path, oldSys);

  startEntry(text, kLangIconText);
  textEntry(text, kEntryMaximum, EntryText::IconText);
  Replaced oldModel;
  if (!iconPath(directory, "icon.icn", path) || !mayWrite(path, "icon.icn", &oldModel)) return;
  restoreIfFailed(writeIconModel(text, path), path, oldModel);
}
