// The on-screen keyboard's layout and the editing of its text, apart from
// drawing and input so that they can be checked on their own.
#pragma once

// 91 keys in 7 rows of 13; key i is row i / 13, column i % 13. 91 is OK, 92 CANCEL.
inline constexpr char kKeyboardLayout[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/|\\<>(){}[].,:;\"!@#$%&=+-^*_'";
constexpr int kKeyColumns = 13;
constexpr int kKeyRows = 7;
constexpr int kKeyCount = 91;
constexpr int kKeyOk = 91;
constexpr int kKeyCancel = 92;
static_assert(sizeof(kKeyboardLayout) == kKeyCount + 1);

// The longest text the keyboard edits, whatever the caller allows.
constexpr int kTextEntryLimit = 33;

enum class KeyMove { Up, Down, Left, Right };

// The key selected after moving from `selected` (0-92).
int keyboardMove(int selected, KeyMove move);

// Where the text cursor starts: at the last '.' (before the extension), else
// at the end.
int textEntryStartCursor(const char* text);

// Inserts c at the cursor when the text is shorter than maxLength and than
// kTextEntryLimit; the cursor moves past it. False when nothing changed.
bool textEntryInsert(char* text, int& cursor, int maxLength, char c);
// Deletes the character before the cursor, which moves one left.
bool textEntryBackspace(char* text, int& cursor);
// Deletes the character at the cursor.
bool textEntryDelete(char* text, int cursor);
