/*
 * Splits the active text into screen lines and moves the cursor over them. layoutText rebuilds the
 * line starts only when they are marked stale, then serves home, end and one pending line step
 * before placing the view; lineOf finds a line by binary search over the sorted starts.
 */
#include "editor/layout.h"

#include <algorithm>

#include "editor/edit_internal.h"

void splitScreenLines(std::string_view text, int mode, int columns, std::vector<int>* starts) {
  starts->clear();
  const int size = int(text.size());
  int start = 0;
  // The loop runs to i == size so the end of the text always closes the last line; an empty text
  // gives one start, 0.
  for (int i = 0; i <= size; ++i) {
    const bool end = i == size || text[size_t(i)] == '\n' || (mode == ENDING_CR && text[size_t(i)] == '\r') ||
                     i - start + 1 >= columns;
    if (!end) continue;
    starts->push_back(start);
    start = i + 1;
  }
}

int lineCount(const Editor& ed) { return int(ed.lineStarts.size()); }

int lineLength(const Editor& ed, int i) {
  // The last line runs to size + 1 so the end position counts as its final byte; e.g. starts {0,
  // 71} in a 100-byte text give lengths 71 and 30.
  const int next = i + 1 < lineCount(ed) ? ed.lineStarts[size_t(i) + 1] : textSize(ed) + 1;
  return next - ed.lineStarts[size_t(i)];
}

namespace {

int lineOf(const Editor& ed, int offset) {
  auto after = std::upper_bound(ed.lineStarts.begin(), ed.lineStarts.end(), offset);
  return int(after - ed.lineStarts.begin()) - 1;
}

// The offset in line `line` at the column of the cursor, or that line's last byte.
int sameColumn(const Editor& ed, int line, int column) {
  // The minus one keeps the cursor on that line instead of the next line's start, since a line's
  // final byte is its ending.
  return ed.lineStarts[size_t(line)] + std::min(column, lineLength(ed, line) - 1);
}

void lineStep(Editor& ed) {
  const int line = lineOf(ed, ed.cursor);
  const int column = ed.cursor - ed.lineStarts[size_t(line)];
  if (ed.pendingMoves > 0) {
    if (line == 0) {
      ed.cursor = 0;
      ed.pendingMoves = 0;
      return;
    }
    ed.cursor = sameColumn(ed, line - 1, column);
    --ed.pendingMoves;
    if (ed.cursor <= 0) ed.pendingMoves = 0;
  } else {
    if (line + 1 >= lineCount(ed)) {
      ed.cursor = textSize(ed);
      ed.pendingMoves = 0;
      return;
    }
    ed.cursor = sameColumn(ed, line + 1, column);
    ++ed.pendingMoves;
  }
}

}  // namespace

void layoutText(Editor& ed) {
  if (!hasText(ed)) {
    ed.lineStarts.clear();
    ed.firstVisible = ed.cursorLine = 0;
    return;
  }
  const int size = textSize(ed);
  if (ed.linesStale) {
    splitScreenLines({textBytes(ed), size_t(size)}, activeWindow(ed).mode, ed.columns, &ed.lineStarts);
    ed.linesStale = false;
  }
  ed.cursor = std::clamp(ed.cursor, 0, size);
  if (ed.homeRequest || ed.endRequest) {
    const int line = lineOf(ed, ed.cursor);
    ed.cursor = ed.lineStarts[size_t(line)] + (ed.homeRequest ? 0 : lineLength(ed, line) - 1);
    ed.homeRequest = ed.endRequest = false;
  }
  // Only one pending step is taken per call, so n line steps complete over n frames.
  if (ed.pendingMoves != 0) lineStep(ed);
  ed.cursor = std::clamp(ed.cursor, 0, size);
  ed.cursorLine = lineOf(ed, ed.cursor);
  ed.firstVisible = std::max(0, ed.cursorLine + 1 - ed.rows);
}
