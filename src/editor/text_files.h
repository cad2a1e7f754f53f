// Reading whole texts through the file layer.
#pragma once
#include "editor/text_buffer.h"
#include "fs/safe_write.h"

// Files of 1 to this many bytes open.
constexpr int kMaxOpenBytes = 524288;

// Reads the file at a user path (any device, "hdd0:/PART/..." included) into
// a fresh buffer. 0, or negative when it cannot be opened, is empty, is
// longer than kMaxOpenBytes, cannot be read whole or no memory could be had
// (the buffer is then unchanged).
int readTextFile(const char* path, TextBuffer* out);

// Texts are written by writeTextFile (fs/safe_write.h).
