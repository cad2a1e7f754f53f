// Drawing a glyph without noting it for the frame's text record (text drawing
// notes the whole string once).
#pragma once
#include "platform/gs.h"

void glyphPaint(int index, int x, int y, GsColor colour);
