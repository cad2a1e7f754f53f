// The bytes of one text: a heap block holding the text, a NUL after it and
// spare room, so that typing rarely needs a new block.
#pragma once
#include <memory>

// Spare bytes kept after the NUL whenever a block is made.
constexpr int kTextSpare = 256;
// No text grows beyond this many bytes (edits that would are refused).
constexpr int kTextLimit = 16 * 1024 * 1024;

struct TextBuffer {
  std::unique_ptr<char[]> bytes;  // null while the window holds no text
  int size = 0;                   // bytes of text, the NUL not counted
  int capacity = 0;               // bytes in the block
};

// A fresh block for size bytes of text (zeroed, NUL-terminated at size, with
// the spare room). False when no memory could be had; the buffer is unchanged.
bool textAllocate(TextBuffer& text, int size);
// Releases the block; the buffer holds no text afterwards.
void textRelease(TextBuffer& text);
// Replaces the count bytes at offset with the n bytes of add. False when the
// range is outside the text, the text would grow too long or no memory could
// be had; the text is then unchanged. add must not point into the text.
bool textReplace(TextBuffer& text, int offset, int count, const char* add, int n);
