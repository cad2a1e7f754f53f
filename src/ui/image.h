// Pictures: the skin background, the skin previews and the viewer's pictures.
#pragma once

// Which skin picture mode 0 loads: 1 GUI_SKIN_FILE (the launcher's), 0 SKIN_FILE.
extern int skinChoice;

// Loads a picture: mode 0 the skin (chosen by skinChoice), 1 and 4 the previews
// of SKIN_FILE and GUI_SKIN_FILE, 2 the viewer's picture from path, 3 thumbnail
// index from path. The loaded flags tell the outcome.
void imageLoad(int mode, const char* path, int index);
