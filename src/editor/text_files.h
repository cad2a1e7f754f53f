// Reading and writing whole texts through the file layer.
#pragma once
#include "editor/text_buffer.h"

// Files of 1 to this many bytes open.
constexpr int kMaxOpenBytes = 524288;

// Reads the file at a user path (any device, "hdd0:/PART/..." included) into
// a fresh buffer. 0, or negative when it cannot be opened, is empty, is
// longer than kMaxOpenBytes, cannot be read whole or no memory could be had
// (the buffer is then unchanged).
int readTextFile(const char* path, TextBuffer* out);

// Writes size bytes as the file at a user path, shortening the path's last
// name to the device's limit first (the caller sees the shortened path).
// An existing file is never lost: the text goes to a temporary file in the
// same folder that then takes the old file's place. A memory card without
// room for both writes over the old file, and only when the new text fits.
// 0 on success, negative otherwise.
int writeTextFile(char* path, const char* bytes, int size);

// The device path of a user path for the file service; the partition slot
// it mounted (0..3) or 99 in *slot. Negative when it cannot be reached.
int textDevicePath(const char* path, char* out, int* slot);
