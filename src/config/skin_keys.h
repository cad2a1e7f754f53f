// The eighteen skin and screen keys, shared by the main configuration file and
// skin files.
#pragma once
#include <cstddef>

// Applies one pair to Settings when key is a skin key (1), else 0.
int applySkinKey(const char* key, const char* value);

// Formats the eighteen skin lines (each ending CR LF) into buf of size bytes;
// returns the text length (cut to fit when buf is too small, as snprintf).
int writeSkinLines(char* buf, size_t size);

// The text length writeSkinLines can reach: two full paths and the numbers.
inline constexpr size_t kSkinLinesMax = 2 * 1024 + 18 * 40;
