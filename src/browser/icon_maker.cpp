// The New Icon command: asks for a title and an icon text and gives the folder
// being browsed its "icon.sys" and "icon.icn", asking before replacing either.
#include <cstdio>
#include <cstring>

#include "browser/icon_files.h"
#include "browser/icon_maker.h"
#include "config/language.h"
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

// True when the file may be written: it is not there, or the user agreed and
// the old one is gone.
bool mayWrite(char* path, const char* name) {
  char probe[kPathBytes];
  std::snprintf(probe, sizeof probe, "%s", path);
  const int fd = fsOpen(probe, kOpenRead);
  if (fd < 0) return true;
  fsClose(fd);
  char question[512];
  std::snprintf(question, sizeof question, "\n\"%s\" %s.\n\n%s ?", name, lang(kLangExists), lang(kLangOverwrite));
  if (confirmDialog(question) == -1) return false;
  fsRemove(path);
  return true;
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
  if (!iconPath(directory, "icon.sys", path) || !mayWrite(path, "icon.sys")) return;
  writeIconSys(text, "icon.icn", path);

  startEntry(text, kLangIconText);
  textEntry(text, kEntryMaximum);
  if (!iconPath(directory, "icon.icn", path) || !mayWrite(path, "icon.icn")) return;
  writeIconModel(text, path);
}
