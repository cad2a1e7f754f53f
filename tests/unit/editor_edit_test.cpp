// The editor's texts: line endings, typing, deleting, marking, the clipboard,
// the division into screen lines and the cursor's movements over them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/edit_command.h"
#include "editor/edit_ops.h"
#include "editor/layout.h"
#include "editor/line_ending.h"

namespace {

// Each screen line holds 71 bytes, counting line-ending bytes; the last line also counts one slot
// for the end of the text.
constexpr int kColumns = 71;
// The view shows 22 rows, and a page moves kRows - 1 = 21 lines (see
// TheViewKeepsTheCursorOnTheLastRow).
constexpr int kRows = 22;

// Puts text into window 0 of ed and starts a view over it.
void load(Editor& ed, const std::string& text, int mode) {
  // The cursor is not set here; a second load on the same Editor, as in
  // ATextWithoutLineEndingTakesTheOneANewLineInserts, relies on resetView to put the cursor back
  // at 0.
  EditorWindow& w = ed.windows[0];
  ASSERT_TRUE(textAllocate(w.text, int(text.size())));
  std::memcpy(w.text.bytes.get(), text.data(), text.size());
  w.inUse = 1;
  // saved = 1 marks the text as unchanged, which ChangesMarkTheWindowAndMovesDoNot checks against.
  w.saved = 1;
  w.mode = mode;
  ed.active = 0;
  resetView(ed, kColumns, kRows);
}

// Copies exactly t.size bytes of the active window, so it includes embedded CR bytes and nothing
// past the end.
std::string textOf(const Editor& ed) {
  const TextBuffer& t = ed.windows[ed.active].text;
  return std::string(t.bytes.get(), size_t(t.size));
}

// Spells out CR and LF so that a failing comparison shows where the line endings are.
std::string visible(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\r' ? std::string("<CR>") : c == '\n' ? std::string("<LF>") : std::string(1, c);
  return out;
}

struct Step {
  EditCommand command;
  // Only the Type command reads typed; for the other commands it stays 0.
  char typed = 0;
};

struct EditCase {
  const char* what;
  std::string text;
  int mode;
  // A byte offset into text; insert is 1 for insert mode and 0 for overwrite.
  int cursor;
  int insert;
  std::vector<Step> steps;
  std::string expected;
  int expectedCursor;
};

}  // namespace

// Only the first CR or LF decides the mode: "x\ry\r\n" is CR because its first CR is followed by
// 'y', a trailing lone CR is also CR, and text with no CR or LF is ENDING_NONE.
TEST(EditorLineEndings, TheFirstLineEndingDecides) {
  struct Case {
    std::string text;
    int mode;
  } cases[] = {
      {"a\nb\r\nc", ENDING_LF},   {"x\r\ny\nz", ENDING_CRLF}, {"x\ry\r\n", ENDING_CR}, {"ab\r", ENDING_CR},
      {"\nabc", ENDING_LF},       {"no ending", ENDING_NONE}, {"", ENDING_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(detectLineEnding(c.text), c.mode) << visible(c.text);
}

TEST(EditorEditing, Operations) {
  using C = EditCommand;
  // Worked example for "cut and paste twice": the mark over "ab\n" is cut, leaving "cd\n" with the
  // cursor at 0; two Rights put it at 2, the first paste gives "cdab\n\n" at 5, and the second
  // gives "cdab\nab\n\n" at 8.
  const EditCase cases[] = {
      {"typing inserts", "ac", ENDING_LF, 1, 1, {{C::Type, 'b'}}, "abc", 2},
      {"overwrite replaces a byte", "abc", ENDING_LF, 1, 0, {{C::Type, 'z'}}, "azc", 2},
      {"overwrite at the end inserts", "ab", ENDING_LF, 2, 0, {{C::Type, 'c'}}, "abc", 3},
      {"overwrite of a CR LF pair replaces both", "a\r\nb", ENDING_CRLF, 1, 0, {{C::Type, 'z'}}, "azb", 2},
      {"overwrite of a CR in a CR window replaces it alone", "a\r\nb", ENDING_CR, 1, 0, {{C::Type, 'z'}},
       "az\nb", 2},
      {"typing between CR and LF goes before the pair", "a\r\nb", ENDING_CRLF, 2, 1, {{C::Type, 'z'}},
       "az\r\nb", 2},
      {"tab and space", "ab", ENDING_LF, 1, 1, {{C::Tab}, {C::Space}}, "a\t b", 3},
      {"backspace deletes a CR LF pair", "x\r\n", ENDING_CRLF, 3, 1, {{C::Backspace}}, "x", 1},
      {"backspace in an LF window deletes the LF only", "x\r\n", ENDING_LF, 3, 1, {{C::Backspace}}, "x\r", 2},
      {"backspace between CR and LF deletes both", "x\r\ny", ENDING_CRLF, 2, 1, {{C::Backspace}}, "xy", 1},
      {"backspace at the start does nothing", "ab", ENDING_LF, 0, 1, {{C::Backspace}}, "ab", 0},
      {"delete a CR LF pair at the cursor", "a\r\nb", ENDING_CRLF, 1, 1, {{C::Delete}}, "ab", 1},
      {"delete at the end does nothing", "ab", ENDING_LF, 2, 1, {{C::Delete}}, "ab", 2},
      {"new line CR LF", "ab", ENDING_CRLF, 1, 1, {{C::Return}}, "a\r\nb", 3},
      {"new line over a CR LF pair", "a\r\nb", ENDING_CRLF, 1, 0, {{C::CycleNewLine}, {C::CycleNewLine}, {C::Return}},
       "a\nb", 2},
      {"new line over a byte", "abc", ENDING_CR, 1, 0, {{C::Return}}, "a\rc", 2},
      {"new line in mode 4 inserts LF", "a\r\nb", ENDING_CRLF, 4, 1,
       {{C::CycleNewLine}, {C::CycleNewLine}, {C::CycleNewLine}, {C::Return}}, "a\r\nb\n", 5},
      {"marking backwards then backspace", "0123456789abcdefghij", ENDING_LF, 10, 1,
       {{C::Mark}, {C::Left}, {C::Left}, {C::Left}, {C::Left}, {C::Left}, {C::Left}, {C::Backspace}},
       "0123abcdefghij", 4},
      {"a marked range deleted from the start of the text", "abcdef", ENDING_LF, 3, 1,
       {{C::Mark}, {C::Left}, {C::Left}, {C::Left}, {C::Backspace}}, "def", 0},
      {"delete with a mark", "abcdef", ENDING_LF, 1, 1, {{C::Mark}, {C::Right}, {C::Right}, {C::Delete}}, "adef", 1},
      {"copy without a mark, paste with an empty clipboard", "abc", ENDING_LF, 1, 1, {{C::Copy}, {C::Paste}}, "abc",
       1},
      {"copy and paste", "hello world", ENDING_LF, 0, 1,
       {{C::Mark}, {C::Right}, {C::Right}, {C::Right}, {C::Right}, {C::Right}, {C::Copy}, {C::End}, {C::Paste}},
       "hello worldhello", 16},
      {"cut and paste twice", "ab\ncd\n", ENDING_LF, 0, 1,
       {{C::Mark}, {C::Right}, {C::Right}, {C::Right}, {C::Cut}, {C::Right}, {C::Right}, {C::Paste}, {C::Paste}},
       "cdab\nab\n\n", 8},
      {"paste is always inserted", "xyz", ENDING_LF, 0, 0,
       {{C::Mark}, {C::Right}, {C::Copy}, {C::Paste}}, "xxyz", 2},
      {"paste between CR and LF goes before the pair, whole", "ab\r\ncd", ENDING_CRLF, 0, 1,
       {{C::Mark}, {C::Right}, {C::Right}, {C::Copy}, {C::Right}, {C::Paste}}, "abab\r\ncd", 4},
  };
  for (const EditCase& c : cases) {
    // Each case starts from a fresh Editor, so no clipboard or mark carries over from the case
    // before.
    Editor ed;
    load(ed, c.text, c.mode);
    ed.cursor = c.cursor;
    ed.insert = c.insert;
    for (const Step& step : c.steps) {
      runEditCommand(ed, step.command, step.typed);
      // Line and page moves wait in pendingMoves until layoutText runs, so each step sees the one
      // before it finished.
      layoutText(ed);  // once per frame on the screen
    }
    EXPECT_EQ(visible(textOf(ed)), visible(c.expected)) << c.what;
    EXPECT_EQ(ed.cursor, c.expectedCursor) << c.what;
  }
}

// A text with no line ending takes the ending of the first new line inserted: LF in the default
// mode, or CR LF after one cycle.
TEST(EditorEditing, ATextWithoutLineEndingTakesTheOneANewLineInserts) {
  Editor ed;
  load(ed, "ab", ENDING_NONE);
  ed.cursor = 2;
  runEditCommand(ed, EditCommand::Return);
  EXPECT_EQ(textOf(ed), "ab\n");
  EXPECT_EQ(ed.windows[0].mode, ENDING_LF);

  load(ed, "ab", ENDING_NONE);
  runEditCommand(ed, EditCommand::CycleNewLine);  // 0 -> CR LF
  runEditCommand(ed, EditCommand::Return);
  EXPECT_EQ(visible(textOf(ed)), "<CR><LF>ab");
  EXPECT_EQ(ed.windows[0].mode, ENDING_CRLF);
}

// Moves, opening and closing a mark, switching insert mode and copying leave saved at 1 and edits
// at 0; the first typed byte clears saved and counts one edit.
TEST(EditorEditing, ChangesMarkTheWindowAndMovesDoNot) {
  Editor ed;
  load(ed, "abc", ENDING_LF);
  for (EditCommand move : {EditCommand::Right, EditCommand::LineDown, EditCommand::Mark, EditCommand::Mark,
                           EditCommand::ToggleInsert, EditCommand::Copy}) {
    runEditCommand(ed, move);
    layoutText(ed);
  }
  EXPECT_EQ(ed.windows[0].saved, 1);
  EXPECT_EQ(ed.edits, 0);
  runEditCommand(ed, EditCommand::Type, 'x');
  EXPECT_EQ(ed.windows[0].saved, 0);
  EXPECT_EQ(ed.edits, 1);
}

TEST(EditorEditing, OpeningAMarkEmptiesTheClipboard) {
  Editor ed;
  load(ed, "abcdef", ENDING_LF);
  runEditCommand(ed, EditCommand::Mark);
  runEditCommand(ed, EditCommand::Right);
  runEditCommand(ed, EditCommand::Cut);
  // The cut took the one marked byte, 'a'.
  ASSERT_EQ(ed.clip.size, 1);
  EXPECT_TRUE(ed.clip.fromCut);
  // Opening a new mark empties the clipboard, even when the clipboard came from a cut.
  runEditCommand(ed, EditCommand::Mark);
  EXPECT_EQ(ed.clip.size, 0);
  runEditCommand(ed, EditCommand::Mark);  // closes without effect
  EXPECT_EQ(ed.marking, 0);
  EXPECT_EQ(textOf(ed), "bcdef");
}

TEST(EditorEditing, NothingHappensWithoutAText) {
  // No window is in use, so every command, including typing and paste, leaves the cursor, the
  // pending moves and the mark at 0.
  Editor ed;
  resetView(ed, kColumns, kRows);
  for (EditCommand c : {EditCommand::Type, EditCommand::Return, EditCommand::Backspace, EditCommand::Delete,
                        EditCommand::Right, EditCommand::LineDown, EditCommand::Mark, EditCommand::Paste})
    runEditCommand(ed, c, 'a');
  layoutText(ed);
  EXPECT_EQ(ed.cursor, 0);
  EXPECT_EQ(ed.pendingMoves, 0);
  EXPECT_EQ(ed.marking, 0);
  EXPECT_EQ(ed.windows[0].inUse, 0);
}

TEST(EditorEditing, NewLineModesCycle) {
  Editor ed;
  // The cycle goes 1, 2, 3, 4 and back to 1, and never returns to 0.
  for (auto [from, to] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}}) {
    ed.newLineMode = from;
    cycleNewLineMode(ed);
    EXPECT_EQ(ed.newLineMode, to) << from;
  }
}

TEST(EditorLayout, ScreenLines) {
  struct Case {
    const char* what;
    std::string text;
    int mode;
    std::vector<int> lengths;
  } cases[] = {
      {"200 bytes without a line ending", std::string(200, 'x'), ENDING_NONE, {71, 71, 59}},
      {"exactly a full line", std::string(71, 'x'), ENDING_LF, {71, 1}},
      {"LF ends lines", "ab\ncd", ENDING_LF, {3, 3}},
      {"a text ending in LF has an empty last line", "ab\n", ENDING_LF, {3, 1}},
      {"CR ends lines in a CR window", "ab\rcd", ENDING_CR, {3, 3}},
      {"CR does not end lines in a CR LF window", "ab\rcd\r\ne", ENDING_CRLF, {7, 2}},
      {"a line ending counts toward the width", std::string(70, 'x') + "\r\n", ENDING_CRLF, {71, 1, 1}},
      {"the empty text", "", ENDING_CRLF, {1}},
  };
  for (const Case& c : cases) {
    Editor ed;
    load(ed, c.text, c.mode);
    layoutText(ed);
    std::vector<int> lengths;
    for (int i = 0; i < lineCount(ed); ++i) lengths.push_back(lineLength(ed, i));
    EXPECT_EQ(lengths, c.lengths) << c.what;
  }
}

// Offsets run 0-9 for the first line, 10-12 for "ab\n", 13-17 for "abcde", and 18 is the end; from
// column 8 a move down lands on the 3-byte line's last byte, its LF at 12.
TEST(EditorLayout, MovesOverScreenLines) {
  // Lines of 10, 3 and 6 bytes and the end.
  const std::string text = "012345678\nab\nabcde";
  struct Case {
    const char* what;
    int cursor;
    std::vector<EditCommand> moves;
    int expected;
  } cases[] = {
      {"down to the same column", 1, {EditCommand::LineDown}, 11},
      {"down onto a shorter line's last byte", 8, {EditCommand::LineDown}, 12},
      {"up onto a shorter line's last byte", 17, {EditCommand::LineUp}, 12},
      {"up from the first line goes to the start", 5, {EditCommand::LineUp}, 0},
      {"down from the last line goes to the end", 14, {EditCommand::LineDown}, 18},
      {"a page stops at the end", 0, {EditCommand::PageDown}, 18},
      {"a page stops at the start", 15, {EditCommand::PageUp}, 0},
      {"home", 16, {EditCommand::Home}, 13},
      {"end of a line is its line ending", 2, {EditCommand::End}, 9},
      {"end of the last line is the end of the text", 13, {EditCommand::End}, 18},
      {"left stops at the start", 0, {EditCommand::Left}, 0},
      {"right stops at the end", 18, {EditCommand::Right}, 18},
  };
  for (const Case& c : cases) {
    Editor ed;
    load(ed, text, ENDING_LF);
    ed.cursor = c.cursor;
    for (EditCommand move : c.moves) runEditCommand(ed, move);
    // kRows frames are enough to finish any queued line or page move.
    for (int frame = 0; frame < kRows; ++frame) layoutText(ed);
    EXPECT_EQ(ed.cursor, c.expected) << c.what;
    EXPECT_EQ(ed.pendingMoves, 0) << c.what;
  }
}

TEST(EditorLayout, TheViewKeepsTheCursorOnTheLastRow) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + "\n";
  Editor ed;
  load(ed, text, ENDING_LF);
  // After 21 moves down, the cursor is on row 21, the last row, and the view has not scrolled yet.
  for (int i = 0; i < kRows - 1; ++i) {
    lineDown(ed);
    layoutText(ed);
  }
  EXPECT_EQ(ed.cursorLine, kRows - 1);
  EXPECT_EQ(ed.firstVisible, 0);
  lineDown(ed);
  layoutText(ed);
  EXPECT_EQ(ed.cursorLine, kRows);
  EXPECT_EQ(ed.firstVisible, 1) << "the view scrolls by one line";
  // A page moves one line per frame.
  pageDown(ed);
  layoutText(ed);
  EXPECT_EQ(ed.cursorLine, kRows + 1);
  for (int i = 0; i < kRows; ++i) layoutText(ed);
  EXPECT_EQ(ed.cursorLine, kRows + kRows - 1);
  EXPECT_EQ(ed.firstVisible, ed.cursorLine - kRows + 1);
}

TEST(EditorLayout, EveryLineOfTheLargestTextCanBeReachedAndEdited) {
  // 524288 bytes in 8192 lines of 64 bytes: four times the lines of a 2048-line table.
  std::string text;
  for (int i = 0; i < 8192; ++i) {
    char line[65];
    // Five digits of the line number, 58 zeros and an LF make 64 bytes; the 65th byte of line
    // holds the NUL.
    std::snprintf(line, sizeof line, "%05d%058d\n", i, 0);
    text += line;
  }
  ASSERT_EQ(text.size(), 524288u);
  Editor ed;
  load(ed, text, ENDING_LF);
  layoutText(ed);
  // 8192 lines ending in LF plus the empty last line make 8193.
  EXPECT_EQ(lineCount(ed), 8193);
  // Moving right to column 1 first lets the check show that the line moves keep the column: 8000
  // lines down is 8000 * 64 + 1.
  runEditCommand(ed, EditCommand::Right);
  for (int i = 0; i < 8000; ++i) runEditCommand(ed, EditCommand::LineDown);
  while (ed.pendingMoves != 0) layoutText(ed);
  layoutText(ed);
  EXPECT_EQ(ed.cursorLine, 8000);
  EXPECT_EQ(ed.cursor, 8000 * 64 + 1);
  EXPECT_EQ(ed.firstVisible, 8000 - kRows + 1);
  runEditCommand(ed, EditCommand::Type, 'X');
  for (int i = 0; i < 10; ++i) runEditCommand(ed, EditCommand::PageDown);
  while (ed.pendingMoves != 0) layoutText(ed);
  runEditCommand(ed, EditCommand::Type, 'Y');
  const std::string edited = textOf(ed);
  EXPECT_EQ(edited.substr(8000 * 64, 6), "0X8000");
  EXPECT_EQ(edited.substr(edited.size() - 65), "08191" + std::string(58, '0') + "\nY");
}
