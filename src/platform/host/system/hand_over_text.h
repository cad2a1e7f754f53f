// The text the host hands to the loader stage (and back) is lines of
// "key=value", a list of drivers split by commas, and each part's own lines:
// all of it is read piece by piece between separators.
#pragma once
#include <string>

// Calls piece(text) for each run of text between separators, in order (the
// last may end without one; an empty text has no pieces).
template <class Piece>
void forEachPiece(const std::string& text, char separator, Piece piece) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(separator, pos);
    if (end == std::string::npos) end = text.size();
    piece(text.substr(pos, end - pos));
    pos = end + 1;
  }
}
