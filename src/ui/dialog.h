// Modal pieces drawn over whatever is on the screen: a confirmation with OK
// and CANCEL, a notice box shown while work goes on, and the on-screen
// keyboard that edits a short name.
#pragma once

// Asks the question in message ("\n" separates lines, at most 511 bytes).
// 1 when the user confirms with OK selected; -1 for CANCEL or the back button.
// The dialog erases itself.
int confirmDialog(const char* message);

// With a message: draws a centred box with it (the caller presents the frame).
// With null: erases the box drawn last.
void noticeBox(const char* message);

// What the on-screen keyboard edits: a name takes printable characters only;
// an icon text also keeps a tab typed on the keyboard (half a cell of space
// in the icon's layout).
enum class EntryText { Name, IconText };

// Lets the user edit buffer (at least 34 bytes) in place; the text never grows
// beyond maxLength nor beyond 33 characters. Returns the text's length when
// accepted, -1 when cancelled (the buffer keeps the edits either way). The
// window stays on the screen until the caller redraws.
int textEntry(char* buffer, int maxLength, EntryText kind = EntryText::Name);

// Box geometry of a confirmation for lines whose widest measures `widest`
// pixels, on a screen of the given size.
struct ConfirmBox {
  int x1, y1, x2, y2;
  int gap;      // (w - 96) / 4: how far the buttons sit from the sides
  int buttonY;  // the row of OK and CANCEL
};
ConfirmBox confirmBoxGeometry(int widest, int lines, int screenWidth, int screenHeight);

// Notice box geometry (x, y, width, height) for the same measures.
struct NoticeBox {
  int x, y, width, height;
};
NoticeBox noticeBoxGeometry(int widest, int lines, int screenWidth, int screenHeight);
