// The viewer's part of the console program's state: the picture on show and
// its controls, the folder icons, and whether a picture was opened from the list.
#pragma once
#include "core/state_part.h"
#include "platform/gs.h"
#include "viewer/viewer_state.h"

struct ViewerPart {
  ViewerState viewer{};
  GsTexture viewerIcons[2]{};
  bool viewingFromList = false;
};

inline ViewerPart& viewerPart() { return currentPart<ViewerPart>(); }
inline ViewerState& viewer() { return viewerPart().viewer; }
