// The key panel below the text: command labels on both sides, the character
// cells between them, the selection arrow.
#include "core/language.h"
#include "core/settings.h"
#include "editor/editor_draw.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

struct PanelOrigin {
  int x, y;
};

// The panel is 350 pixels wide and centred; its top is 98 pixels above listBottom, the same height
// drawEditorScrollBar uses to shorten the bar while the panel is open.
PanelOrigin panelOrigin() { return {(screen().width - 350) / 2, screen().listBottom - 98}; }

// Rows are 18 pixels apart, the first 12 below the origin, so row 2 is at o.y + 48.
int rowY(PanelOrigin o, int row) { return o.y + 12 + 18 * row; }

// x of a command column's label and of the arrow before it.
int labelX(PanelOrigin o, int column) {
  // Columns 0 and 1 hold the left-hand labels, and any other command column uses the right-hand
  // label position.
  return column == 0 ? o.x - 114 : column == 1 ? o.x - 34 : o.x + 398;
}

// Command columns put the arrow 8 pixels left of their label. A character column puts it at its
// cell's left edge, with the character drawn 8 pixels further right, so column 5 has its arrow at
// o.x + 100 and its text at o.x + 108.
int arrowX(PanelOrigin o, int column) {
  switch (column) {
    case 0: return o.x - 122;
    case 1: return o.x - 42;
    case kPanelColumns - 1: return o.x + 390;
    default: return o.x + 20 * column;
  }
}

// Labels that light up while their state is on.
bool labelLit(const Editor& ed, EditCommand command) {
  // Copy and Cut both light up only while the clipboard holds bytes; fromCut decides which of the
  // two lights.
  switch (command) {
    case EditCommand::Mark: return ed.marking != 0;
    case EditCommand::Copy: return ed.clip.size > 0 && !ed.clip.fromCut;
    case EditCommand::Cut: return ed.clip.size > 0 && ed.clip.fromCut;
    case EditCommand::ToggleInsert: return ed.insert != 0;
    default: return false;
  }
}

// Fills the panel from o.y + 6 down to the frame bottom, draws a 2-pixel rule along its top, and
// draws three 2-pixel vertical rules that separate the label columns from the character cells.
void drawFrame(PanelOrigin o) {
  const GsColor frames = settings().GUI_Col_2_ABGR;
  const int right = screen().width - kFrameLeft;
  fillPopup(settings().GUI_Col_1_ABGR, kFrameLeft, o.y + 6, right, screen().frameBottom);
  fillSolid(frames, kFrameLeft, o.y + 6, right, o.y + 8);
  for (int x : {o.x - 48, o.x + 32, o.x + 382}) fillSolid(frames, x, o.y + 6, x + 2, screen().frameBottom);
}

}  // namespace

// Each cell is either a command label or a character. A label depends on the new-line mode, and
// label id 0 means nothing is drawn. A lit label uses the selection colour.
void drawKeyPanel(const EditorSession& s) {
  const PanelOrigin o = panelOrigin();
  const GsColor normal = settings().GUI_Col_4_ABGR;
  const GsColor select = settings().GUI_Col_3_ABGR;
  drawFrame(o);
  for (int cell = 0; cell < kPanelCells; ++cell) {
    const int row = cell / kPanelColumns;
    const int column = cell % kPanelColumns;
    const EditCommand command = panelCommand(cell);
    if (command != EditCommand::Type) {
      const int label = panelLabel(cell, s.ed.newLineMode);
      if (label) textOut(lang(label), labelX(o, column), rowY(o, row), labelLit(s.ed, command) ? select : normal, 1);
      continue;
    }
    // A one-character string built from the cell's byte; a space cell is left blank.
    const char text[2] = {kPanelLayout[cell], '\0'};
    if (text[0] != ' ') textOut(text, o.x + 20 * column + 8, rowY(o, row), normal, 1);
  }
  // The arrow is drawn at the selected cell, with its position chosen by that cell's column kind.
  const int column = s.panelCell % kPanelColumns;
  glyphDraw(kSelectArrowGlyph, arrowX(o, column), rowY(o, s.panelCell / kPanelColumns), select);
}
