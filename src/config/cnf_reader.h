// CNF text files: lines of a key, an equals sign and a value.
//
// Reading is two steps: readCnfText loads a whole file into one buffer, and
// nextCnfPair walks that buffer pair by pair, cutting it in place (keys and
// values point into the buffer), so a buffer can be walked once.
#pragma once

// Loads the file at path (prepared for the device first) as bytes followed by
// one NUL. The caller frees the block with free(). Null when the path cannot
// be prepared, the file cannot be opened or there is no memory.
char* readCnfText(const char* path);

// Takes the next pair at *cursor. 1: *key and *value point at NUL-terminated
// texts in the buffer and *cursor has moved to the next significant byte.
// 0: no more pairs (the end of the text, or a key not followed by an equals
// sign and a value line), *cursor unchanged.
int nextCnfPair(char** cursor, char** key, char** value);

// The first memory card holding a formatted card: 0 or 1, -11 when neither.
int firstFormattedMc();
