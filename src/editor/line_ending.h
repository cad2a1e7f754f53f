// Line endings: finding a text's convention and the bytes a new line inserts.
#pragma once
#include <string_view>

// The mode of the first line ending in the text: ENDING_CRLF for CR LF,
// ENDING_CR for a CR followed by anything else (or by nothing), ENDING_LF for
// an LF without a CR before it, ENDING_NONE when the text has neither.
int detectLineEnding(std::string_view text);

// The bytes a new line inserts in new-line mode: CR LF, CR or LF. Modes
// without a line ending of their own (0 and 4) insert LF.
std::string_view newLineBytes(int newLineMode);
