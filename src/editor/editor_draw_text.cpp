// The text area: each visible screen line byte by byte, line endings, tabs
// and the end of the text as glyphs, the marked range on a dark band, the
// cursor as a bar before its byte.
#include <algorithm>

#include "core/settings.h"
#include "editor/edit_internal.h"
#include "editor/edit_ops.h"
#include "editor/editor_draw.h"
#include "editor/layout.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Bytes that textOut draws as they are (it takes 0xFF as an icon escape and
// stops at a NUL).
bool plainByte(char c) { return c != '\n' && c != '\r' && c != '\t' && c != '\0' && c != '\xff'; }

// The glyph and colour of a byte drawn on its own.
void specialGlyph(char c, int* glyph, GsColor* colour) {
  switch (c) {
    case '\n': *glyph = kLfGlyph, *colour = kLineEndColour; return;
    case '\r': *glyph = kCrGlyph, *colour = kLineEndColour; return;
    case '\t': *glyph = kTabGlyph, *colour = kTabColour; return;
    default: *glyph = static_cast<unsigned char>(c), *colour = kTextColour; return;
  }
}

// Collects plain bytes of one colour and draws them with one textOut.
struct Run {
  char bytes[128];
  int length = 0;
  int x = 0;
  GsColor colour = 0;

  void flush(int y) {
    if (length == 0) return;
    bytes[length] = '\0';
    textOut(bytes, x, y, colour, 1);
    length = 0;
  }
  void add(char c, int atX, GsColor c2, int y) {
    if (length > 0 && (c2 != colour || length + 1 >= int(sizeof bytes))) flush(y);
    if (length == 0) x = atX, colour = c2;
    bytes[length++] = c;
  }
};

void drawLine(const Editor& ed, int line, int y, int markFrom, int markTo) {
  const char* text = textBytes(ed);
  const int size = textSize(ed);
  const int start = ed.lineStarts[size_t(line)];
  const int end = start + lineLength(ed, line);
  const int bandFrom = std::max(start, markFrom);
  const int bandTo = std::min(end, markTo);
  if (bandFrom < bandTo)
    fillSolid(kMarkBackColour, kTextLeft + 8 * (bandFrom - start), y - 1, kTextLeft + 8 * (bandTo - start), y + 15);
  Run run;
  for (int at = start; at < end; ++at) {
    const int x = kTextLeft + 8 * (at - start);
    const bool marked = at >= markFrom && at < markTo;
    if (at < size && plainByte(text[at])) {
      run.add(text[at], x, marked ? kMarkedTextColour : kTextColour, y);
      continue;
    }
    run.flush(y);
    int glyph = kTextEndGlyph;
    GsColor colour = kTextEndColour;
    if (at < size) specialGlyph(text[at], &glyph, &colour);
    glyphDraw(glyph, x, y, marked ? kMarkedTextColour : colour);
  }
  run.flush(y);
}

}  // namespace

void drawEditorText(const Editor& ed, bool cursorShown) {
  int markFrom = 0, markTo = 0;
  if (!markedRange(ed, &markFrom, &markTo)) markFrom = markTo = -1;
  const int last = std::min(lineCount(ed), ed.firstVisible + ed.rows);
  for (int line = ed.firstVisible; line < last; ++line)
    drawLine(ed, line, kTextTop + 16 * (line - ed.firstVisible), markFrom, markTo);
  if (!cursorShown || ed.cursorLine < ed.firstVisible || ed.cursorLine >= last) return;
  const int x = kTextLeft + 8 * (ed.cursor - ed.lineStarts[size_t(ed.cursorLine)]);
  const int y = kTextTop + 16 * (ed.cursorLine - ed.firstVisible);
  glyphDraw(kTextCursorGlyph, x - 4, y, ed.insert ? kInsertCursorColour : kOverwriteCursorColour);
}

void drawEditorScrollBar(const Editor& ed, bool panelOpen) {
  const int count = lineCount(ed);
  if (count <= ed.rows) return;
  const int panelY = screen().listBottom - 98;
  const int64_t height = panelOpen ? panelY - 42 : screen().listBottom - 48;
  const int top = kTextTop + int(height * ed.firstVisible / count) - 2;
  const int bottom = kTextTop + int(height * (ed.firstVisible + ed.rows) / count) - (panelOpen ? 10 : 6);
  fillSolid(settings().GUI_Col_2_ABGR, screen().width - 34, top, screen().width - 22, bottom);
}
