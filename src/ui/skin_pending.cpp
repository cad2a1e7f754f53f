// Temporary definition until the skin picture lands: no skin is shown.
#include "ui/skin.h"

GsTexture* skinShown = nullptr;
