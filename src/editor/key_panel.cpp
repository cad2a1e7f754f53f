/*
 * Maps the 5 by 20 key panel's cells to commands and labels and moves the selection between cells.
 * Columns 0, 1 and 19 read three command tables by row; every other cell types its kPanelLayout
 * character.
 */
#include "editor/key_panel.h"

#include "editor/editor_state.h"
#include "ui/input.h"

// Five rows of 20 characters, 100 in all plus the NUL; the command columns hold blanks.
const char kPanelLayout[kPanelCells + 1] =
    "  01ABCDEFGHIJKLM:; "
    "  23NOPQRSTUVWXYZ., "
    "  45abcdefghijklm() "
    "  67nopqrstuvwxyz[] "
    "  89+-=!#\\/ $%&@_^' ";

namespace {

struct CommandCell {
  EditCommand command;
  int label;
};

// Columns 0, 1 and 19 of each row.
constexpr CommandCell kLeft[kPanelRows] = {{EditCommand::Mark, 262}, {EditCommand::Copy, 263},
                                           {EditCommand::Cut, 264}, {EditCommand::Paste, 265},
                                           {EditCommand::Home, 270}};
constexpr CommandCell kMiddle[kPanelRows] = {{EditCommand::LineUp, 266}, {EditCommand::LineDown, 267},
                                             {EditCommand::PageUp, 268}, {EditCommand::PageDown, 269},
                                             {EditCommand::End, 271}};
// The CycleNewLine label 0 is not read: panelLabel takes that cell's text from the new-line mode.
constexpr CommandCell kRight[kPanelRows] = {{EditCommand::ToggleInsert, 272}, {EditCommand::CycleNewLine, 0},
                                            {EditCommand::Tab, 276}, {EditCommand::Space, 277},
                                            {EditCommand::Return, 313}};

const CommandCell* commandCell(int cell) {
  if (cell < 0 || cell >= kPanelCells) return nullptr;
  // e.g. cell 39 is row 1, column 19, so it reads kRight[1], CycleNewLine.
  const int row = cell / kPanelColumns;
  switch (cell % kPanelColumns) {
    case 0: return &kLeft[row];
    case 1: return &kMiddle[row];
    case kPanelColumns - 1: return &kRight[row];
    default: return nullptr;
  }
}

}  // namespace

int panelMove(int cell, uint32_t padButton) {
  constexpr int last = kPanelCells - 1;
  constexpr int lastRow = kPanelCells - kPanelColumns;  // 80
  switch (padButton) {
    case PAD_UP:
      // Up from cell 0 wraps to the last row's start (80) and from cell 19 to the last cell (99);
      // other top-row cells go to 0.
      if (cell == 0) return lastRow;
      if (cell == kPanelColumns - 1) return last;
      return cell < kPanelColumns ? 0 : cell - kPanelColumns;
    case PAD_DOWN:
      if (cell == last) return kPanelColumns - 1;
      if (cell == lastRow) return 0;
      // Down goes to the last cell when no row lies below; e.g. 85 gives 99, and 99 wraps to 19.
      return cell + kPanelColumns > last ? last : cell + kPanelColumns;
    // Left and Right treat all 100 cells as one ring, crossing row ends; e.g. Right from 19 gives
    // 20.
    case PAD_LEFT: return cell == 0 ? last : cell - 1;
    case PAD_RIGHT: return cell == last ? 0 : cell + 1;
    default: return cell;
  }
}

EditCommand panelCommand(int cell) {
  const CommandCell* c = commandCell(cell);
  return c ? c->command : EditCommand::Type;
}

int panelLabel(int cell, int newLineMode) {
  const CommandCell* c = commandCell(cell);
  if (!c) return 0;
  if (c->command != EditCommand::CycleNewLine) return c->label;
  switch (newLineMode) {
    case ENDING_CRLF: return 273;
    case ENDING_CR: return 274;
    case ENDING_LF: return 275;
    default: return 0;
  }
}
