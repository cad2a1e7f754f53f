// Splitting a dialog message into lines and measuring them.
#pragma once

constexpr int kDialogMaxLines = 32;

struct DialogLines {
  char text[512];                  // the working copy, cut into lines in place
  const char* line[kDialogMaxLines];
  int count;
  int widest;                      // pixels, as textOut measures
};

// Copies message (at most 511 bytes), splits it at "\n" and measures each line.
void splitDialogLines(DialogLines& lines, const char* message);
