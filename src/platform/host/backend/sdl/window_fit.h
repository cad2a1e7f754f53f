// Sizing the window: the default scale for a display, and where the picture
// sits in a window of any size (scaled to fit, its aspect kept).
#pragma once

struct FitRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest whole scale (1 to 8) at which a 640 x 448 picture and the
// window's frame fit in nine tenths of a display of this size; 2 when the
// size is unknown (0 or less).
int defaultWindowScale(int displayWidth, int displayHeight);

// The picture of width x height scaled to fit a window of windowW x windowH,
// its aspect kept, centred (bars fill the rest).
FitRect fitPicture(int width, int height, int windowW, int windowH);
