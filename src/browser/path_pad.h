// The PathPad: thirty remembered folders in three pages of ten.
#pragma once

// Shows the PathPad over the screen. True with the chosen entry's text in out
// (kBrowsePathSize bytes; possibly empty); false when the user went back.
// Unless PathPad_Lock is set, Cancel clears an entry and Square stores
// currentDir in it.
bool pathPadScreen(const char* currentDir, char* out);

// Key step of the PathPad on page and line (pure, for the moves).
struct PathPadCursor {
  int page;  // 0..2
  int line;  // 0..9
};
PathPadCursor pathPadMove(PathPadCursor at, unsigned pressed);
