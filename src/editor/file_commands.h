// The menu's commands on the editor's windows. Each ends with a status
// message held for 1.5 s.
#pragma once
#include "editor/editor_session.h"

// A fresh empty text in the first free window (nothing when all ten are in use).
void commandNew(EditorSession& s);
// A file chosen with the browser, in the first free window.
void commandOpen(EditorSession& s);
// Closes the active window, asking first when its text is not saved.
void commandClose(EditorSession& s);
// Writes the active text to its file.
void commandSave(EditorSession& s);
// Writes the active text to a folder chosen with the browser, under a name
// typed on the on-screen keyboard.
void commandSaveAs(EditorSession& s);
// Makes a window chosen from the list the active one.
void commandWindows(EditorSession& s);
// Asks first when a text is not saved; true when the editor is to be left
// (every window closed, the clipboard released).
bool commandExit(EditorSession& s);

// Writes the window's text as the file name (shortened to the device's limit
// in place); true, and the window counts as saved, when it was written whole.
// Never on the disc.
bool saveWindowText(EditorWindow& w, char* name);

// Shows text in the status row and holds it for 1.5 s.
void holdMessage(const char* text);
// "File %s Closed" with the name in place of its "%s" (the language text is
// never used as a format).
void closedMessage(const char* name, char* out, size_t size);
