// Temporary bodies until picture loading lands: no preview is ever loaded.
#include "ui/skin_preview.h"

bool skinPreviewLoaded() { return false; }
bool drawSkinPreview(int, int, int, int, int) { return false; }
