/*
 * Holds helpers shared by the editing operations, each working on the active window through
 * activeWindow. crLfAt treats a CR LF pair as a unit only in CR LF windows, and stepOntoCr and
 * stepPastLf use it to move a cursor out of the middle of a pair. changeText is the path through
 * which these operations change bytes, and it keeps the saved flag, layout staleness and edit
 * count in step.
 */
#include "editor/edit_internal.h"

#include <algorithm>

#include "editor/edit_ops.h"

bool hasText(const Editor& ed) {
  const EditorWindow& w = activeWindow(ed);
  return w.inUse && w.text.bytes;
}

const char* textBytes(const Editor& ed) { return activeWindow(ed).text.bytes.get(); }
int textSize(const Editor& ed) { return activeWindow(ed).text.size; }

bool crLfAt(const Editor& ed, int offset) {
  // Needs offset + 1 < size so that both bytes of the pair lie inside the text.
  if (activeWindow(ed).mode != ENDING_CRLF || offset < 0 || offset + 1 >= textSize(ed)) return false;
  const char* t = textBytes(ed);
  return t[offset] == '\r' && t[offset + 1] == '\n';
}

void stepOntoCr(Editor& ed) {
  if (crLfAt(ed, ed.cursor - 1)) --ed.cursor;
}

void stepPastLf(Editor& ed) {
  if (crLfAt(ed, ed.cursor - 1)) ++ed.cursor;
}

bool changeText(Editor& ed, int offset, int count, const char* bytes, int n) {
  EditorWindow& w = activeWindow(ed);
  if (!textReplace(w.text, offset, count, bytes, n)) return false;
  // The bookkeeping runs only after a successful replace, so a failed change leaves edits
  // unchanged; newLine compares edits before and after to tell whether anything was inserted.
  w.saved = 0;
  ed.linesStale = true;
  ++ed.edits;
  return true;
}

void deleteMarked(Editor& ed) {
  int from = 0, to = 0;
  if (!markedRange(ed, &from, &to) || from == to) return;
  if (!changeText(ed, from, to - from, "", 0)) return;
  ed.cursor = from;
  ed.marking = 0;
}

bool markedRange(const Editor& ed, int* from, int* to) {
  if (!ed.marking || !hasText(ed)) return false;
  const int size = textSize(ed);
  // Both ends are clamped to [0, size], so a mark start or cursor outside the text still gives a
  // valid range.
  const int a = std::clamp(ed.markStart, 0, size);
  const int b = std::clamp(ed.cursor, 0, size);
  *from = std::min(a, b);
  *to = std::max(a, b);
  return true;
}
