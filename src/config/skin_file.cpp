// Loading and saving skin configuration files.
#include "config/skin_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/cnf_reader.h"
#include "config/skin_keys.h"
#include "fs/paths.h"
#include "fs/safe_write.h"
#include "platform/fileio.h"
#include "ui/image.h"
#include "ui/screen.h"

int loadSkinConfig(const char* path) {
  char* text = readCnfText(path);
  // An unreadable file returns before any setting changes.
  if (!text) return -1;
  char* cursor = text;
  char *key = nullptr, *value = nullptr;
  while (nextCnfPair(&cursor, &key, &value)) applySkinKey(key, value);
  // The text is freed once every pair has been applied; pairs whose keys applySkinKey does not
  // know are passed over.
  std::free(text);
  screenApplyMode(0);
  imageLoad(0, nullptr, 0);
  return 0;
}

int saveSkinConfig(const char* path) {
  char text[kSkinLinesMax];
  int n = writeSkinLines(text, sizeof text);
  // writeSkinLines returns the full length it wanted, so n is cut to the bytes actually stored,
  // without the NUL.
  if (n >= int(sizeof text)) n = int(sizeof text) - 1;
  char target[kPathBytes];
  std::snprintf(target, sizeof target, "%s", path);
  const int result = writeTextFile(target, text, n);
  if (result == 0) return n;
  return result == FIO_ENOSPC ? -2 : -1;
}
