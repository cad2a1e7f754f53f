// The editor's on-screen key panel: 5 rows of 20 cells. Columns 2 to 18 type
// characters; columns 0, 1 and 19 are commands.
#pragma once
#include <cstdint>

constexpr int kPanelCells = 100;
constexpr int kPanelColumns = 20;
constexpr int kPanelRows = 5;
// The cell selected when the panel opens.
constexpr int kPanelFirstCell = 2;
// Screen lines the open panel takes from the text.
constexpr int kPanelTextRows = 6;

// The characters of the cells, blanks in the command columns.
extern const char kPanelLayout[kPanelCells + 1];

// What the pad and the panel's command cells ask of the editor.
enum class EditCommand {
  None, Mark, Copy, Cut, Paste, Home, End, LineUp, LineDown, PageUp, PageDown,
  ToggleInsert, CycleNewLine, Tab, Space, Return, Type, Backspace, Delete, Left, Right
};

// The cell reached from cell by one of Up, Down, Left or Right (a pad bit);
// other bits leave the cell.
int panelMove(int cell, uint32_t padButton);
// The command of a cell; Type for the character cells.
EditCommand panelCommand(int cell);
// The language text of a command cell's label (0 for character cells; the
// new-line cell's label follows the new-line mode, 0 when it has none).
int panelLabel(int cell, int newLineMode);
