// Stand-in until the screen setup lands: the NTSC position.
#include "ui/screen_defaults.h"

int screenDefaultX() { return 632; }
int screenDefaultY() { return 50; }
