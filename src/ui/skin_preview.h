// The skin settings' preview of the picture being chosen.
#pragma once

// True when the last preview load (imageLoad modes 1 and 4) gave a picture.
bool skinPreviewLoaded();
// Draws the preview picture scaled into x1 <= x < x2, y1 <= y < y2 with the
// tint of brightness (0-100), then sets the tint back to that of 50. False,
// drawing nothing, when no preview is loaded.
bool drawSkinPreview(int x1, int y1, int x2, int y2, int brightness);
