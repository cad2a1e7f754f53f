// The division of the active text into screen lines, and the view over them.
//
// A screen line ends after an LF, after a CR in a CR window, once it holds
// `columns` bytes, and at the end of the text, whose position counts as the
// last line's final byte (a 200-byte line shows as 71, 71 and 59 bytes). Any
// number of lines is laid out.
#pragma once
#include <string_view>
#include <vector>

#include "editor/editor_state.h"

// The starts of the screen lines of text in a window of the given line-ending mode.
void splitScreenLines(std::string_view text, int mode, int columns, std::vector<int>* starts);

// Lays out the active text when it changed, serves a home or end request and
// one pending line step, keeps the cursor within the text and places the view:
// from the top until the cursor would pass the last row, then with the cursor
// on the last row. Run once per drawn frame.
void layoutText(Editor& ed);

// Screen lines of the active text (after layoutText).
int lineCount(const Editor& ed);
// Bytes of screen line i, its final byte (line ending or end of text) counted.
int lineLength(const Editor& ed, int i);
