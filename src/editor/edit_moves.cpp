// Cursor movements and the two modes.
#include "editor/edit_internal.h"
#include "editor/edit_ops.h"

void moveLeft(Editor& ed) {
  if (hasText(ed) && ed.cursor > 0) --ed.cursor;
}

void moveRight(Editor& ed) {
  if (hasText(ed) && ed.cursor < textSize(ed)) ++ed.cursor;
}

// A positive pendingMoves means lines up and a negative one means lines down; moves in opposite
// directions cancel before the layout carries them out.
void lineUp(Editor& ed) {
  if (hasText(ed)) ++ed.pendingMoves;
}

void lineDown(Editor& ed) {
  if (hasText(ed)) --ed.pendingMoves;
}

// With rows = 20, one page up adds 19 line steps.
void pageUp(Editor& ed) {
  if (hasText(ed)) ed.pendingMoves += ed.rows - 1;
}

void pageDown(Editor& ed) {
  if (hasText(ed)) ed.pendingMoves -= ed.rows - 1;
}

void requestHome(Editor& ed) {
  if (hasText(ed)) ed.homeRequest = true;
}

void requestEnd(Editor& ed) {
  if (hasText(ed)) ed.endRequest = true;
}

void toggleInsert(Editor& ed) { ed.insert = ed.insert ? 0 : 1; }

// ENDING_CRLF up to the mode before NEWLINE_NOTHING step forward by one; NEWLINE_NOTHING and any
// value out of range go back to ENDING_CRLF.
void cycleNewLineMode(Editor& ed) {
  ed.newLineMode = ed.newLineMode >= ENDING_CRLF && ed.newLineMode < NEWLINE_NOTHING ? ed.newLineMode + 1
                                                                                     : ENDING_CRLF;
}
