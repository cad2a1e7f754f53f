// Moves on the on-screen keyboard and the edits of its text.
#include "ui/dialog_keyboard.h"

#include <cstring>

int keyboardMove(int selected, KeyMove move) {
  switch (move) {
    case KeyMove::Up:
      // Up from the bottom buttons lands on the last row: from CANCEL on key 88 (column 10), from
      // OK on key 78 (column 0).
      if (selected == kKeyCancel) return 88;
      if (selected == kKeyOk) return 78;
      if (selected >= kKeyColumns) return selected - kKeyColumns;
      return selected;
    case KeyMove::Down:
      if (selected >= kKeyOk) return selected;
      // From the bottom row, columns 0-4 go down to OK and columns 5-12 go down to CANCEL.
      if (selected / kKeyColumns == kKeyRows - 1)
        return selected % kKeyColumns <= 4 ? kKeyOk : kKeyCancel;
      return selected + kKeyColumns;
    case KeyMove::Left:
      // Left and right step through the flat index, clamped to 0-92. They wrap across rows, so
      // Right from key 90 reaches OK.
      return selected > 0 ? selected - 1 : 0;
    case KeyMove::Right:
      return selected < kKeyCancel ? selected + 1 : kKeyCancel;
  }
  return selected;
}

int textEntryStartCursor(const char* text) {
  const char* dot = std::strrchr(text, '.');
  // For "a.tar.gz" the cursor starts at 5, before ".gz".
  return dot ? int(dot - text) : int(std::strlen(text));
}

bool textEntryInsert(char* text, int& cursor, int maxLength, char c) {
  const int length = int(std::strlen(text));
  // The text grows only while it is shorter than both limits.
  if (length >= maxLength || length >= kTextEntryLimit) return false;
  if (cursor < 0 || cursor > length) cursor = length;
  // The move includes the terminating NUL, so the buffer needs length + 2 bytes. An out-of-range
  // cursor is first moved to the end.
  std::memmove(text + cursor + 1, text + cursor, size_t(length - cursor) + 1);
  text[cursor++] = c;
  return true;
}

bool textEntryBackspace(char* text, int& cursor) {
  if (cursor <= 0) return false;
  const int length = int(std::strlen(text));
  if (cursor > length) cursor = length;
  // The tail, with its NUL, shifts left over the character before the cursor. For example, "abc"
  // with the cursor at 2 becomes "ac" with the cursor at 1.
  std::memmove(text + cursor - 1, text + cursor, size_t(length - cursor) + 1);
  --cursor;
  return true;
}

bool textEntryDelete(char* text, int cursor) {
  const int length = int(std::strlen(text));
  // A cursor at the end has nothing after it to delete.
  if (cursor < 0 || cursor >= length) return false;
  std::memmove(text + cursor, text + cursor + 1, size_t(length - cursor));
  return true;
}
