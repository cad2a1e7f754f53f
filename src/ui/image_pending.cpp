// Temporary bodies until picture loading lands: nothing is loaded.
#include "ui/image.h"

int skinChoice = 0;

void imageLoad(int, const char*, int) {}
