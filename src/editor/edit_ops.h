// Editing operations on the active window. Each does nothing while the active
// window holds no text. In a CR LF window a CR LF pair is one unit: a cursor
// standing between the two moves onto the CR before typing, a new line,
// Delete, opening a mark and pasting, and past the LF before Backspace, copy
// and cut. Every change of a text counts in Editor::edits and marks the
// window as changed.
#pragma once
#include "editor/editor_state.h"

// Cursor movements. Line and page moves and home/end are carried out by the
// next layout (layoutText), one line step per layout.
void moveLeft(Editor& ed);
void moveRight(Editor& ed);   // stops at the end of the text
void lineUp(Editor& ed);
void lineDown(Editor& ed);
void pageUp(Editor& ed);      // rows - 1 line steps
void pageDown(Editor& ed);
void requestHome(Editor& ed);
void requestEnd(Editor& ed);

// A character, tab or space: inserted, or in overwrite mode put in place of
// the byte (or CR LF pair) at the cursor; at the end of the text always inserted.
void typeByte(Editor& ed, char byte);
// The new-line mode's bytes, inserted or in place of what is at the cursor.
// Modes without bytes of their own insert LF, and a window that had no line
// ending takes the one inserted.
void newLine(Editor& ed);
// Deletes the marked range, or the byte (CR LF pair) before the cursor.
void backspace(Editor& ed);
// Deletes the marked range, or the byte (CR LF pair) at the cursor.
void deleteAtCursor(Editor& ed);

// Opens a mark at the cursor (emptying the clipboard) or closes it.
void toggleMark(Editor& ed);
// The marked bytes into the clipboard; the mark closes. Nothing without a mark
// or with an empty range.
void copyMarked(Editor& ed);
// As copyMarked, then the range is deleted.
void cutMarked(Editor& ed);
// Inserts the clipboard at the cursor (also in overwrite mode); the cursor
// moves past it.
void paste(Editor& ed);

void toggleInsert(Editor& ed);
// 1 -> 2 -> 3 -> 4 -> 1; from 0 to 1.
void cycleNewLineMode(Editor& ed);

// The marked range [*from, *to) of the active text; false when no mark is open.
bool markedRange(const Editor& ed, int* from, int* to);
