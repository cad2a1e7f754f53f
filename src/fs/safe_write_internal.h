// Pieces of the safe whole-file write.
#pragma once

// Writes size bytes as the file at a device path (created or truncated).
// 0, or negative when it cannot be opened, a write falls short or the close
// fails; *opened (when given) tells whether the file was opened.
int writeWhole(const char* path, const char* bytes, int size, bool* opened = nullptr);

// True when path is on a memory card (real or virtual) whose free room, with
// the clusters the old file of oldSize bytes gives back, holds newSize bytes.
bool cardHasRoomInPlace(const char* path, int oldSize, int newSize);
