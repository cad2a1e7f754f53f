// Puts the file layer's global state (partition slots, virtual cards, the
// partition list, the listing flags) back to how the program starts.
#pragma once

void resetFsState();
