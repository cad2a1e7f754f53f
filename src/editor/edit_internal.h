// Pieces shared by the editing operations.
#pragma once
#include "editor/editor_state.h"

// True when the active window holds a text.
bool hasText(const Editor& ed);
// The active text's bytes (NUL-terminated) and size.
const char* textBytes(const Editor& ed);
int textSize(const Editor& ed);

// True in a CR LF window when a CR LF pair starts at offset.
bool crLfAt(const Editor& ed, int offset);
// In a CR LF window, a cursor between a CR and its LF moves onto the CR ...
void stepOntoCr(Editor& ed);
// ... or past the LF.
void stepPastLf(Editor& ed);

// Replaces count bytes at offset with n bytes and does the bookkeeping of a
// change (the window counts as changed, the layout is rebuilt). False, with
// nothing changed, when the text cannot take it.
bool changeText(Editor& ed, int offset, int count, const char* bytes, int n);
// Deletes the marked range; the cursor goes to its start and the mark closes.
// An empty range changes nothing.
void deleteMarked(Editor& ed);
