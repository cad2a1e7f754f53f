// Drawing the editor screen: the text with its cursor and mark, the scroll
// bar, the key panel, and the status and hint rows.
#pragma once
#include <cstddef>

#include "editor/editor_session.h"

// Colours of the text area (kit colour words).
constexpr unsigned kTextAreaColour = 0xA0A0A0;
constexpr unsigned kLineEndColour = 0x50A0;
constexpr unsigned kTabColour = 0xA00000;
constexpr unsigned kTextEndColour = 0xA0A000;
constexpr unsigned kTextColour = 0;
constexpr unsigned kMarkBackColour = 0xA02800;
constexpr unsigned kMarkedTextColour = 0xA0A0A0;
constexpr unsigned kInsertCursorColour = 0xA000;
constexpr unsigned kOverwriteCursorColour = 0xA0;

// Glyphs of the text area.
constexpr int kLfGlyph = 269;
constexpr int kCrGlyph = 270;
constexpr int kTabGlyph = 271;
constexpr int kTextEndGlyph = 274;

// Where the text starts on the screen.
constexpr int kTextLeft = 27;
constexpr int kTextTop = 56;

// Lays out the active text and draws the whole frame (not presented).
void drawEditor(EditorSession& s);

// The visible screen lines with the mark and the cursor (after layoutText).
void drawEditorText(const Editor& ed, bool cursorShown);
// The scroll bar, when the text has more screen lines than rows.
void drawEditorScrollBar(const Editor& ed, bool panelOpen);
// The key panel with its labels and the selection arrow.
void drawKeyPanel(const EditorSession& s);

// The status row's text: the editor's title, and the active window's file.
void editorStatusText(const Editor& ed, char* out, size_t size);
// The hint row's text for the panel, the keyboard and the active window.
void editorHintText(const EditorSession& s, bool keyboard, char* out, size_t size);
