// The skin settings' preview: the preview texture scaled into a rectangle.
#include "ui/skin_preview.h"

#include "platform/gs.h"
#include "ui/image.h"
#include "ui/screen.h"

bool skinPreviewLoaded() { return previewLoaded != 0; }

bool drawSkinPreview(int x1, int y1, int x2, int y2, int brightness) {
  if (!previewLoaded) return false;
  tintFromBrightness(brightness);
  gsPrimSpriteTexture(screen.gs, &previewTexture, float(x1), float(y1), 0, 0, float(x2), float(y2),
                      float(previewTexture.Width), float(previewTexture.Height), 0, screen.skinTint);
  tintFromBrightness(50);
  return true;
}
