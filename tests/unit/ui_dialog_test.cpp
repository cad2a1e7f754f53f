// The dialogs' geometry and the on-screen keyboard's moves and edits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/dialog.h"
#include "ui/dialog_keyboard.h"

TEST(ConfirmDialogGeometry, SevenCharacterMessage) {
  // One line of 56 pixels: the box is 112 x 48, centred on 640 x 448.
  const ConfirmBox box = confirmBoxGeometry(56, 1, 640, 448);
  // The box is centred: x1 = (640 − 112) / 2 = 264 and y1 = (448 − 48) / 2 = 200; the button row
  // sits 20 pixels above the bottom edge.
  EXPECT_EQ(box.x1, 264);
  EXPECT_EQ(box.x2, 376);
  EXPECT_EQ(box.y1, 200);
  EXPECT_EQ(box.y2, 248);
  EXPECT_EQ(box.gap, 0);
  EXPECT_EQ(box.buttonY, 228);
  // A wide two-line message on a PAL screen.
  const ConfirmBox wide = confirmBoxGeometry(200, 2, 640, 512);
  // Text 200 wide gives a box 216 wide, while 56-wide text still got 112; the second line adds 16
  // to the height, 48 to 64.
  EXPECT_EQ(wide.x2 - wide.x1, 216);
  EXPECT_EQ(wide.y2 - wide.y1, 64);
  EXPECT_EQ(wide.gap, 26);
}

TEST(NoticeBoxGeometry, NarrowAndWide) {
  // Centred the same way: (640 − 112) / 2 = 264 and (448 − 32) / 2 = 208.
  NoticeBox b = noticeBoxGeometry(56, 1, 640, 448);
  EXPECT_EQ(b.width, 112);
  EXPECT_EQ(b.height, 32);
  EXPECT_EQ(b.x, 264);
  EXPECT_EQ(b.y, 208);
  // Three lines add 16 each beyond the first, so 32 becomes 64, and the width is the text plus 16.
  b = noticeBoxGeometry(300, 3, 640, 448);
  EXPECT_EQ(b.width, 316);
  EXPECT_EQ(b.height, 64);
}

TEST(OnScreenKeyboard, LayoutHasTheDocumentedRows) {
  // The layout holds rows of 13 keys, so offset 52 starts row 4, 65 starts row 5 and 78 starts row
  // 6, the last row before OK and CANCEL.
  EXPECT_EQ(std::string(kKeyboardLayout).substr(52, 13), "0123456789/|\\");
  EXPECT_EQ(std::string(kKeyboardLayout).substr(65, 13), "<>(){}[].,:;\"");
  EXPECT_EQ(kKeyboardLayout[78], '!');
  EXPECT_EQ(kKeyboardLayout[87], '^');
  EXPECT_EQ(kKeyboardLayout[88], '*');  // Up from CANCEL lands here, the key above it
  EXPECT_EQ(kKeyboardLayout[90], '\'');
}

TEST(OnScreenKeyboard, MovesAtTheEdges) {
  struct Case {
    int from;
    KeyMove move;
    int to;
  } cases[] = {
      {78, KeyMove::Down, kKeyOk},      // "!" row 6 column 0
      {82, KeyMove::Down, kKeyOk},      // column 4
      {83, KeyMove::Down, kKeyCancel},  // column 5
      {90, KeyMove::Down, kKeyCancel},  // "'" row 6 column 12
      {kKeyCancel, KeyMove::Up, 88},    // "*", above CANCEL
      {kKeyOk, KeyMove::Up, 78},
      {5, KeyMove::Up, 5},              // row 0 stays
      {5, KeyMove::Down, 18},
      {0, KeyMove::Left, 0},
      {kKeyCancel, KeyMove::Right, kKeyCancel},
      {90, KeyMove::Right, kKeyOk},
      {kKeyOk, KeyMove::Right, kKeyCancel},
      {kKeyOk, KeyMove::Down, kKeyOk},
  };
  for (const Case& c : cases) EXPECT_EQ(keyboardMove(c.from, c.move), c.to) << c.from;
}

TEST(OnScreenKeyboard, CursorStartsBeforeTheExtension) {
  char text[40] = "GAME.ELF";
  // The cursor starts before the last '.', so "a.b.c" gives 3, and with no dot it starts at the
  // end.
  int cursor = textEntryStartCursor(text);
  EXPECT_EQ(cursor, 4);
  // Inserting at the cursor shifts the extension right and moves the cursor past the new
  // character.
  EXPECT_TRUE(textEntryInsert(text, cursor, 36, '1'));
  EXPECT_STREQ(text, "GAME1.ELF");
  EXPECT_EQ(cursor, 5);
  EXPECT_EQ(textEntryStartCursor("a.b.c"), 3);
  EXPECT_EQ(textEntryStartCursor("NAME"), 4);
}

TEST(OnScreenKeyboard, ThirtyThreeCharactersAtMost) {
  char text[80];
  std::memset(text, 'x', 33);
  text[33] = '\0';
  int cursor = 33;
  // At 33 characters an insert is refused even though maxLength allows 72, and the text is left
  // unchanged.
  EXPECT_FALSE(textEntryInsert(text, cursor, 72, 'y'));
  EXPECT_EQ(std::strlen(text), 33u);
  // Cut to 32 characters, the text has room for one more, here at the front.
  text[32] = '\0';
  cursor = 0;
  EXPECT_TRUE(textEntryInsert(text, cursor, 72, 'y'));
  EXPECT_EQ(text[0], 'y');
  // maxLength below 33 limits first.
  char shortText[40] = "ABCD";
  cursor = 4;
  // Four characters against a maxLength of 4 is already full.
  EXPECT_FALSE(textEntryInsert(shortText, cursor, 4, 'E'));
}

TEST(OnScreenKeyboard, DeletingAroundTheCursor) {
  char text[40] = "ABC";
  int cursor = 0;
  // Backspace at position 0 has nothing to remove. At 2 it removes 'B' and moves the cursor to 1,
  // and Delete then removes the 'C' under the cursor.
  EXPECT_FALSE(textEntryBackspace(text, cursor));
  EXPECT_STREQ(text, "ABC");
  cursor = 2;
  EXPECT_TRUE(textEntryBackspace(text, cursor));
  EXPECT_STREQ(text, "AC");
  EXPECT_EQ(cursor, 1);
  EXPECT_TRUE(textEntryDelete(text, cursor));
  EXPECT_STREQ(text, "A");
  // Delete at the end of the text has nothing to remove and returns false.
  EXPECT_FALSE(textEntryDelete(text, 1));
}
