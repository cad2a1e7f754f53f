// The parent of a folder and the visible part of the list.
#include <cstdio>
#include <cstring>

#include "browser/browser_state.h"

void parentFolder(char* dir, char* rememberedName) {
  size_t length = std::strlen(dir);
  // Drops the trailing slash and cuts after the last slash that remains: "mc0:/A/B/" becomes
  // "mc0:/A/" with name "B".
  if (length > 0 && dir[length - 1] == '/') dir[--length] = '\0';
  char* slash = std::strrchr(dir, '/');
  if (slash) {
    std::snprintf(rememberedName, kBrowsePathSize, "%s", slash + 1);
    slash[1] = '\0';
  } else {
    // With no slash left, as in "mc0:/", the device name is remembered and dir becomes the device
    // list.
    std::snprintf(rememberedName, kBrowsePathSize, "%s", dir);
    dir[0] = '\0';
  }
}

void clampView(int& cursor, int& top, int count, int rows) {
  // top is bounded first, then the cursor, then top follows the cursor; count 30, rows 22, cursor
  // 25 and top 0 give top 4. An empty listing ends with cursor and top at 0.
  if (top > count - rows) top = count - rows;
  if (top < 0) top = 0;
  if (cursor > count - 1) cursor = count - 1;
  if (cursor < 0) cursor = 0;
  if (cursor >= top + rows) top = cursor - rows + 1;
  if (cursor < top) top = cursor;
}
