// The status and hint rows of the editor.
#include <algorithm>
#include <cstdio>

#include "core/language.h"
#include "editor/editor_draw.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// The language text for on or off, used for the mark and insert states in the hint.
const char* onOff(bool on) { return lang(on ? 89 : 90); }

// The language text of the new-line mode for the hint, "" when it has none.
const char* newLineWord(int mode) {
  switch (mode) {
    case ENDING_CRLF: return lang(85);
    case ENDING_CR: return lang(86);
    case ENDING_LF: return lang(87);
    default: return "";
  }
}

// Appends to out at *used, keeping within size.
template <typename... Args>
void append(char* out, size_t size, int* used, const char* format, Args... args) {
  // Once used reaches size the buffer is full, and later parts are dropped.
  if (size_t(*used) >= size) return;
  const int n = std::snprintf(out + *used, size - size_t(*used), format, args...);
  // snprintf returns the length it wanted, not what it wrote, so used is capped at size - 1, the
  // index of the NUL; a cut-off part therefore stops every later append. e.g. size 10, used 6, n 8
  // gives used 9.
  if (n > 0) *used = std::min(int(size) - 1, *used + n);
}

}  // namespace

void editorStatusText(const Editor& ed, char* out, size_t size) {
  const EditorWindow& w = activeWindow(ed);
  if (!w.inUse)
    std::snprintf(out, size, "%s", lang(279));
  else
    std::snprintf(out, size, "%s : %s", lang(279), w.untitled ? lang(252) : w.name);
}

void editorHintText(const EditorSession& s, bool keyboard, char* out, size_t size) {
  const Editor& ed = s.ed;
  const bool inUse = activeWindow(ed).inUse;
  // The characters follow the \xff bytes in the hint; with swapKeys the confirm and back
  // characters trade places.
  const char confirmIcon = uiState().swapKeys ? '1' : '0';
  const char backIcon = uiState().swapKeys ? '0' : '1';
  int used = 0;
  // out is a valid empty string before any append, and stays one if every part is dropped.
  out[0] = '\0';
  // Branches by state: the open panel first, then keyboard with a text, keyboard alone, a text
  // alone, and neither.
  if (s.panelOpen) {
    append(out, size, &used, "R1:%s \xff" "3:%s \xff%c:%s \xff%c:%s L2:%s R2:%s Sel:%s", lang(75), lang(77),
           confirmIcon, lang(82), backIcon, lang(83), lang(67), lang(68), lang(92));
  } else if (keyboard && inUse) {
    append(out, size, &used, "F1/R1:%s Esc/\xff" "3:%s Ctrl+ b:%s: %s ", lang(75), lang(77), lang(84),
           onOff(ed.marking));
    append(out, size, &used, "x:%s c:%s v:%s ", lang(141), lang(140), lang(142));
    // The r: part appears only for modes 1 to 3; ENDING_NONE and NEWLINE_NOTHING have no word and
    // are left out.
    if (newLineWord(ed.newLineMode)[0]) append(out, size, &used, "r:%s ", newLineWord(ed.newLineMode));
    append(out, size, &used, "%s:%s", lang(88), onOff(ed.insert));
  } else if (keyboard) {
    append(out, size, &used, "F1/R1:%s Esc/\xff" "3:%s", lang(75), lang(77));
  } else if (inUse) {
    append(out, size, &used, "R1:%s \xff" "3:%s Select:%s", lang(75), lang(77), lang(91));
  } else {
    append(out, size, &used, "R1:%s \xff" "3:%s", lang(75), lang(77));
  }
}
