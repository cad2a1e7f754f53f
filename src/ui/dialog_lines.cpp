// Dialog messages: lines and their widths.
#include "ui/dialog_lines.h"

#include <cstdio>

#include "ui/text.h"

// Each line pointer points into lines.text, whose newlines are overwritten with terminators; for
// example, "a\nbc" gives two lines, "a" and "bc".
void splitDialogLines(DialogLines& lines, const char* message) {
  std::snprintf(lines.text, sizeof lines.text, "%s", message ? message : "");
  lines.count = 0;
  lines.widest = 0;
  char* p = lines.text;
  // Once 32 lines are recorded, the loop stops and any text after the 32nd newline is dropped.
  while (lines.count < kDialogMaxLines) {
    lines.line[lines.count++] = p;
    char* end = p;
    while (*end && *end != '\n') ++end;
    if (*end == '\0') break;
    *end = '\0';
    p = end + 1;
  }
  for (int i = 0; i < lines.count; ++i) {
    // textOut is called here only for the width it returns.
    const int width = textOut(lines.line[i], 0, 0, 0, 0);
    if (width > lines.widest) lines.widest = width;
  }
}
