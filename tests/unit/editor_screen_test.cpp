// The editor screen's pieces: the key panel's cells and moves, the status and
// hint rows, the closing message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/language.h"
#include "editor/editor_draw.h"
#include "editor/file_commands.h"
#include "editor/key_panel.h"
#include "ui/input.h"
#include "ui/ui_state.h"

// Left and right step by one and wrap between 0 and 99; up and down targets are uneven, e.g. 5 up
// gives 0 while 45 up gives 25, and 85 down gives 99, so these cases must change together with
// panelMove.
TEST(EditorKeyPanel, Moves) {
  struct Case {
    int cell;
    uint32_t button;
    int expected;
  } cases[] = {
      {99, PAD_RIGHT, 0}, {0, PAD_LEFT, 99}, {5, PAD_RIGHT, 6},  {5, PAD_LEFT, 4},
      {5, PAD_UP, 0},     {0, PAD_UP, 80},   {19, PAD_UP, 99},   {45, PAD_UP, 25},
      {99, PAD_DOWN, 19}, {80, PAD_DOWN, 0}, {85, PAD_DOWN, 99}, {5, PAD_DOWN, 25},
  };
  for (const Case& c : cases) EXPECT_EQ(panelMove(c.cell, c.button), c.expected) << c.cell << " " << c.button;
}

TEST(EditorKeyPanel, CellsTypeOrRunCommands) {
  // kPanelLayout holds one character per cell, 100 in all, and a Type cell types the character at
  // its own index.
  EXPECT_EQ(std::strlen(kPanelLayout), 100u);
  struct Case {
    int cell;
    EditCommand command;
    char typed;
  } cases[] = {
      {2, EditCommand::Type, '0'},      {4, EditCommand::Type, 'A'},        {18, EditCommand::Type, ';'},
      {91, EditCommand::Type, ' '},     {89, EditCommand::Type, '\\'},      {0, EditCommand::Mark, 0},
      {20, EditCommand::Copy, 0},       {40, EditCommand::Cut, 0},          {60, EditCommand::Paste, 0},
      {80, EditCommand::Home, 0},       {1, EditCommand::LineUp, 0},        {81, EditCommand::End, 0},
      {19, EditCommand::ToggleInsert, 0}, {39, EditCommand::CycleNewLine, 0}, {99, EditCommand::Return, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panelCommand(c.cell), c.command) << c.cell;
    if (c.command == EditCommand::Type) {
      EXPECT_EQ(kPanelLayout[c.cell], c.typed) << c.cell;
    }
  }
  // The labels of cells 39 and 99 follow the new-line mode; with NEWLINE_NOTHING cell 39 gets 0.
  EXPECT_EQ(panelLabel(39, ENDING_CRLF), 273);
  EXPECT_EQ(panelLabel(39, ENDING_LF), 275);
  EXPECT_EQ(panelLabel(39, NEWLINE_NOTHING), 0);
  EXPECT_EQ(panelLabel(99, ENDING_LF), 313);
}

TEST(EditorRows, StatusAndHint) {
  installDefaultLanguage();
  // uiState is shared by every test, so swapKeys is saved here and restored at the end.
  const int swapBefore = uiState().swapKeys;
  EditorSession s;
  char text[512];
  editorStatusText(s.ed, text, sizeof text);
  EXPECT_STREQ(text, "PS2 TEXT EDITOR");
  editorHintText(s, true, text, sizeof text);
  // The literal is split after "\xff" because a hex escape would otherwise swallow the following
  // digit 3.
  EXPECT_STREQ(text, "F1/R1:Menu Esc/\xff" "3:Exit");
  editorHintText(s, false, text, sizeof text);
  EXPECT_STREQ(text, "R1:Menu \xff" "3:Exit");

  EditorWindow& w = s.ed.windows[0];
  w.inUse = 1;
  w.untitled = 1;
  editorStatusText(s.ed, text, sizeof text);
  EXPECT_STREQ(text, "PS2 TEXT EDITOR : File Not Yet Saved");
  w.untitled = 0;
  std::snprintf(w.name, sizeof w.name, "mass:/NOTES.TXT");
  editorStatusText(s.ed, text, sizeof text);
  EXPECT_STREQ(text, "PS2 TEXT EDITOR : mass:/NOTES.TXT");

  s.ed.marking = 1;
  s.ed.insert = 0;
  s.ed.newLineMode = ENDING_CR;
  // With marking on, insert off and CR endings the hint lists the Ctrl shortcuts; NEWLINE_NOTHING
  // below drops only the r: item, and the false variant shows the keyboard prompt instead of the
  // shortcuts.
  editorHintText(s, true, text, sizeof text);
  EXPECT_STREQ(text, "F1/R1:Menu Esc/\xff" "3:Exit Ctrl+ b:Mark: On x:Cut c:Copy v:Paste r:Cr Ins:Off");
  s.ed.newLineMode = NEWLINE_NOTHING;
  editorHintText(s, true, text, sizeof text);
  EXPECT_STREQ(text, "F1/R1:Menu Esc/\xff" "3:Exit Ctrl+ b:Mark: On x:Cut c:Copy v:Paste Ins:Off");
  editorHintText(s, false, text, sizeof text);
  EXPECT_STREQ(text, "R1:Menu \xff" "3:Exit Select:Open KeyBoard");

  s.panelOpen = true;
  // With the panel open and swapKeys set, the hint turns to the panel's own keys.
  uiState().swapKeys = 1;
  editorHintText(s, true, text, sizeof text);
  EXPECT_STREQ(text, "R1:Menu \xff" "3:Exit \xff" "1:Sel \xff" "0:BackSpace L2:Left R2:Right Sel:Close KB");
  uiState().swapKeys = swapBefore;
}

TEST(EditorRows, TheClosingMessageNeverTakesTheLanguageTextAsAFormat) {
  installDefaultLanguage();
  char text[256];
  // The file name is copied as text, so its %s stays literal.
  closedMessage("mc0:/A%sB.TXT", text, sizeof text);
  EXPECT_STREQ(text, "File mc0:/A%sB.TXT Closed");
  const char* before = coreState().LangTable[254];
  // A format-like language entry is used as text: only its first %s is replaced by the name, while
  // %n, the second %s and %d stay as they are; an entry without %s comes out unchanged, with no
  // name added.
  coreState().LangTable[254] = "%n%s %s %d";
  closedMessage("X", text, sizeof text);
  EXPECT_STREQ(text, "%nX %s %d");
  coreState().LangTable[254] = "Closed";
  closedMessage("X", text, sizeof text);
  EXPECT_STREQ(text, "Closed");
  // The table entry is put back so later tests see the installed language.
  coreState().LangTable[254] = before;
}
