// Marking, copy, cut and paste.
#include <cstring>
#include <new>

#include "editor/edit_internal.h"
#include "editor/edit_ops.h"

namespace {

// The marked range into the clipboard; false when there is no mark, the range
// is empty or no memory could be had.
bool takeMarked(Editor& ed, bool cut) {
  int from = 0, to = 0;
  if (!markedRange(ed, &from, &to) || from == to) return false;
  std::unique_ptr<char[]> bytes(new (std::nothrow) char[size_t(to - from)]);
  if (!bytes) return false;
  std::memcpy(bytes.get(), textBytes(ed) + from, size_t(to - from));
  ed.clip.bytes = std::move(bytes);
  ed.clip.size = to - from;
  ed.clip.fromCut = cut;
  return true;
}

}  // namespace

void toggleMark(Editor& ed) {
  if (!hasText(ed)) return;
  if (ed.marking) {
    ed.marking = 0;
    return;
  }
  stepOntoCr(ed);
  clearClip(ed);
  ed.markStart = ed.cursor;
  ed.marking = 1;
}

void copyMarked(Editor& ed) {
  if (!hasText(ed)) return;
  stepPastLf(ed);
  if (takeMarked(ed, false)) ed.marking = 0;
}

void cutMarked(Editor& ed) {
  if (!hasText(ed)) return;
  stepPastLf(ed);
  if (takeMarked(ed, true)) deleteMarked(ed);
}

void paste(Editor& ed) {
  if (!hasText(ed) || ed.clip.size <= 0) return;
  // Between a CR and its LF the whole clipboard goes before the pair.
  stepOntoCr(ed);
  if (changeText(ed, ed.cursor, 0, ed.clip.bytes.get(), ed.clip.size)) ed.cursor += ed.clip.size;
}
