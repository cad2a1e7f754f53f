/*
 * Reads a text's line-ending convention from its first CR or LF, and gives the bytes a new line
 * inserts for each new-line mode.
 */
#include "editor/line_ending.h"

#include "editor/editor_state.h"

int detectLineEnding(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return ENDING_LF;  // a CR before it would have ended the scan
    if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? ENDING_CRLF : ENDING_CR;
  }
  return ENDING_NONE;
}

std::string_view newLineBytes(int newLineMode) {
  switch (newLineMode) {
    case ENDING_CRLF: return "\r\n";
    case ENDING_CR: return "\r";
    default: return "\n";
  }
}
