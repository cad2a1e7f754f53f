// Temporary bodies until picture loading lands: nothing is loaded.
#include "ui/image.h"
#include "ui/skin.h"

int skinChoice = 0;
GsTexture* skinShown = nullptr;

void imageLoad(int, const char*, int) {}
