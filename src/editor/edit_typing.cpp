// Typing, new lines and deleting.
#include "editor/edit_internal.h"
#include "editor/edit_ops.h"
#include "editor/line_ending.h"

namespace {

// Puts n bytes at the cursor: inserted in insert mode or at the end of the
// text, otherwise in place of the byte (or CR LF pair) at the cursor.
void putBytes(Editor& ed, const char* bytes, int n) {
  int replaced = 0;
  if (!ed.insert && ed.cursor < textSize(ed)) replaced = crLfAt(ed, ed.cursor) ? 2 : 1;
  if (changeText(ed, ed.cursor, replaced, bytes, n)) ed.cursor += n;
}

}  // namespace

void typeByte(Editor& ed, char byte) {
  if (!hasText(ed)) return;
  stepOntoCr(ed);
  putBytes(ed, &byte, 1);
}

void newLine(Editor& ed) {
  if (!hasText(ed)) return;
  stepOntoCr(ed);
  const std::string_view bytes = newLineBytes(ed.newLineMode);
  EditorWindow& w = activeWindow(ed);
  const int before = ed.edits;
  putBytes(ed, bytes.data(), int(bytes.size()));
  // The first line ending of a text decides its convention.
  if (ed.edits != before && w.mode == ENDING_NONE) w.mode = bytes.size() == 2 ? ENDING_CRLF
                                                           : bytes[0] == '\r' ? ENDING_CR : ENDING_LF;
}

void backspace(Editor& ed) {
  if (!hasText(ed)) return;
  stepPastLf(ed);
  if (ed.marking) {
    deleteMarked(ed);
    return;
  }
  if (ed.cursor <= 0) return;
  const int n = crLfAt(ed, ed.cursor - 2) ? 2 : 1;
  if (changeText(ed, ed.cursor - n, n, "", 0)) ed.cursor -= n;
}

void deleteAtCursor(Editor& ed) {
  if (!hasText(ed)) return;
  if (ed.marking) {
    stepPastLf(ed);
    deleteMarked(ed);
    return;
  }
  stepOntoCr(ed);
  if (ed.cursor >= textSize(ed)) return;
  changeText(ed, ed.cursor, crLfAt(ed, ed.cursor) ? 2 : 1, "", 0);
}
