/*
 * Manages a text's heap block: textAllocate makes a zeroed one, textRelease frees it, and
 * textReplace splices bytes in place or into a larger block, always leaving a NUL after the text.
 */
#include "editor/text_buffer.h"

#include <cstring>
#include <new>

bool textAllocate(TextBuffer& text, int size) {
  if (size < 0 || size > kTextLimit) return false;
  const int capacity = size + 1 + kTextSpare;
  std::unique_ptr<char[]> block(new (std::nothrow) char[size_t(capacity)]);
  if (!block) return false;
  std::memset(block.get(), 0, size_t(capacity));
  text.bytes = std::move(block);
  text.size = size;
  text.capacity = capacity;
  return true;
}

void textRelease(TextBuffer& text) {
  text.bytes.reset();
  text.size = 0;
  text.capacity = 0;
}

bool textReplace(TextBuffer& text, int offset, int count, const char* add, int n) {
  if (!text.bytes || offset < 0 || count < 0 || n < 0 || count > text.size - offset) return false;
  // Written as a difference so that the size check cannot overflow int.
  if (n - count > kTextLimit - text.size) return false;
  const int newSize = text.size - count + n;
  const int tail = text.size - offset - count;  // bytes after the replaced ones
  // A new block is made only when the new text and its NUL no longer fit, and it gets kTextSpare
  // extra bytes again.
  if (newSize + 1 > text.capacity) {
    const int capacity = newSize + 1 + kTextSpare;
    std::unique_ptr<char[]> block(new (std::nothrow) char[size_t(capacity)]);
    if (!block) return false;
    std::memcpy(block.get(), text.bytes.get(), size_t(offset));
    std::memcpy(block.get() + offset, add, size_t(n));
    std::memcpy(block.get() + offset + n, text.bytes.get() + offset + count, size_t(tail));
    text.bytes = std::move(block);
    text.capacity = capacity;
  } else {
    char* at = text.bytes.get() + offset;
    // memmove because the tail's old and new places may overlap; the tail moves before add is
    // copied so it is not overwritten.
    std::memmove(at + n, at + count, size_t(tail));
    std::memcpy(at, add, size_t(n));
  }
  text.size = newSize;
  text.bytes[size_t(newSize)] = '\0';
  return true;
}
