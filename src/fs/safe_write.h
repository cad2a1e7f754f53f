// The safe whole-file write: a file is replaced only once its new bytes are
// written whole beside it.
#pragma once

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
