// The editor's texts and the state of editing: ten windows, the cursor, the
// mark, the clipboard and the division of the active text into screen lines.
#pragma once
#include <memory>
#include <vector>

#include "editor/text_buffer.h"
#include "fs/paths.h"

constexpr int kEditorWindows = 10;

// Line-ending modes of a window, and the new-line modes (1 to 4) of editing.
enum : int {
  ENDING_NONE = 0,     // no line ending found yet
  ENDING_CRLF = 1,
  ENDING_CR = 2,
  ENDING_LF = 3,
  NEWLINE_NOTHING = 4  // new-line mode only: no line ending of its own
};

struct EditorWindow {
  int untitled = 0;             // made with New, no file name yet
  int inUse = 0;                // holds a text
  int saved = 1;                // 0 once the text differs from the file (or has none)
  char name[kPathBytes] = {};   // full path of the file, "" when none
  TextBuffer text;
  int mode = ENDING_NONE;       // line-ending mode
};

// The last copied or cut bytes.
struct TextClip {
  std::unique_ptr<char[]> bytes;
  int size = 0;
  bool fromCut = false;
};

struct Editor {
  EditorWindow windows[kEditorWindows];
  int active = 0;

  int cursor = 0;               // byte offset into the active text, 0 .. size
  int insert = 1;               // 1 insert, 0 overwrite
  int newLineMode = ENDING_NONE;
  int marking = 0;
  int markStart = 0;
  TextClip clip;

  int pendingMoves = 0;         // line steps still to do: > 0 up, < 0 down
  bool homeRequest = false;
  bool endRequest = false;

  int columns = 71;             // bytes in a full screen line
  int rows = 22;                // screen lines shown

  // Layout of the active text: where each screen line starts (any number of
  // lines); rebuilt when linesStale is set.
  std::vector<int> lineStarts;
  bool linesStale = true;
  int firstVisible = 0;         // first screen line shown
  int cursorLine = 0;           // screen line of the cursor (from 0)

  int edits = 0;                // counts changes of a text (the screen restarts its blink)
};

EditorWindow& activeWindow(Editor& ed);
const EditorWindow& activeWindow(const Editor& ed);
// Number of windows holding a text.
int windowsInUse(const Editor& ed);
// The first free window, or -1 when all ten are in use.
int firstFreeWindow(const Editor& ed);
// The highest-numbered window in use, or -1.
int lastWindowInUse(const Editor& ed);

// Back to the start of a view of the active window (after New, Open, Close and
// a change of window): rows screen lines of columns bytes, cursor at 0, insert
// mode, the window's line ending as the new-line mode, no mark (the clipboard
// stays).
void resetView(Editor& ed, int columns, int rows);
// Empties the clipboard.
void clearClip(Editor& ed);
