// Loading and saving skin configuration files.
#include "config/skin_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "browser/browser.h"
#include "config/cnf_reader.h"
#include "config/skin_keys.h"
#include "core/globals.h"
#include "core/language.h"
#include "editor/text_files.h"
#include "platform/fileio.h"
#include "ui/dialog.h"
#include "ui/image.h"
#include "ui/screen.h"

namespace {

constexpr int kNameMax = 36;

void report(int word, const char* path) {
  std::snprintf(launcherMessage, sizeof launcherMessage, "%s \"%s\".", lang(word), path);
}

// The folder and starting name of a save; -3 when there is nothing to save to.
int saveTarget(char* folder, char* name) {
  char picked[kBrowsePathSize] = "";
  const int chosen = browseFiles(picked, BROWSE_SAVE_TARGET);
  if (chosen < 0 || !picked[0] || std::strncmp(picked, "cdfs", 4) == 0) return -3;
  name[0] = '\0';
  if (chosen > 0) {
    char* slash = std::strrchr(picked, '/');
    if (!slash) return -3;
    std::snprintf(name, kNameMax + 1, "%s", slash + 1);
    slash[1] = '\0';
  }
  std::snprintf(folder, kBrowsePathSize, "%s", picked);
  return 0;
}

}  // namespace

int loadSkinConfig(const char* path) {
  char* text = readCnfText(path);
  if (!text) return -1;
  char* cursor = text;
  char *key = nullptr, *value = nullptr;
  while (nextCnfPair(&cursor, &key, &value)) applySkinKey(key, value);
  std::free(text);
  screenApplyMode(0);
  imageLoad(0, nullptr, 0);
  return 0;
}

int saveSkinConfig(const char* path) {
  char text[kSkinLinesMax];
  int n = writeSkinLines(text, sizeof text);
  if (n >= int(sizeof text)) n = int(sizeof text) - 1;
  char target[kBrowsePathSize];
  std::snprintf(target, sizeof target, "%s", path);
  const int result = writeTextFile(target, text, n);
  if (result == 0) return n;
  return result == FIO_ENOSPC ? -2 : -1;
}

void loadSkinMenuAction() {
  char picked[kBrowsePathSize] = "";
  if (browseFiles(picked, BROWSE_ANY) != 1) picked[0] = '\0';
  const int result = picked[0] ? loadSkinConfig(picked) : -1;
  report(result == 0 ? 46 : 45, picked);
}

void saveSkinMenuAction() {
  char folder[kBrowsePathSize], name[kNameMax + 8], path[kBrowsePathSize] = "";
  int result = saveTarget(folder, name);
  if (result == 0) {
    statusShow(lang(257));
    if (textEntry(name, kNameMax) < 0 || !name[0]) {
      result = -3;
    } else {
      std::snprintf(path, sizeof path, "%s%s", folder, name);
      result = saveSkinConfig(path);
    }
  }
  const int word = result >= 0 ? 43 : result == -1 ? 40 : result == -2 ? 44 : 256;
  report(word, path);
}
