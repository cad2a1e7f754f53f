// The skin settings' preview: the preview texture scaled into a rectangle.
#include "ui/skin_preview.h"

#include "platform/gs.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

// True while previewLoaded is nonzero.
bool skinPreviewLoaded() { return uiState().previewLoaded != 0; }

bool drawSkinPreview(int x1, int y1, int x2, int y2, int brightness) {
  if (!uiState().previewLoaded) return false;
  tintFromBrightness(brightness);
  // The whole texture, from (0, 0) to its Width and Height, is stretched over the rectangle with
  // the tint just set.
  gsPrimSpriteTexture(screen().gs, &uiState().previewTexture, float(x1), float(y1), 0, 0, float(x2), float(y2),
                      float(uiState().previewTexture.Width), float(uiState().previewTexture.Height), 0, screen().skinTint);
  // Puts back the brightness-50 tint that other drawing expects.
  tintFromBrightness(50);
  return true;
}
