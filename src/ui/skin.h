// The skin picture as the screen draws it: held at screen size in video memory.
// Null while no skin is loaded or shown.
#pragma once
#include "platform/gs.h"

extern GsTexture* skinShown;
