// State the picture browser and the picture display share while the viewer runs.
#pragma once
#include "core/globals.h"
#include "platform/gs.h"

struct ViewerState {
  char picturePath[kPathSize] = {};  // the file being shown
  int timer = 5;                     // slide-show seconds per picture
  int transition = 2;                // 1 Off, 2 Zoom, 3 Fade, 4 Zoom+Fade
  int running = 0;                   // the slide show advances by itself
  int countdown = 0;                 // seconds left on the current picture
  int direction = 0;                 // set by the controls: 1 next, -1 previous
  int leave = 0;                     // back to the browser
  float zoom = 1;                    // 1 the whole picture, up to 2.75 (3 in a transition)
  float panX = 0, panY = 0;          // -0.95 to 0.95
  int fade = 100;                    // 0 to 100
};

constexpr int kTransitionOff = 1, kTransitionZoom = 2, kTransitionFade = 3, kTransitionZoomFade = 4;

// The transition's name (strings 90, 295, 296, 297).
const char* transitionName(int transition);
// "Timer: N sec  Transition: " or, from 60 seconds on, "Timer: M m S sec  Transition: ".
void formatTimerText(char* out, int size, int seconds);

// One picture with its transitions and controls (the picture path names it).
void showPicture();
// Draws and presents one frame of the picture.
void drawPicture();
// Queues the frame's drawing without presenting it.
void queuePictureFrame();
// The command list; returns on any key.
void viewerHelp();

// The texture window at the current zoom and pan (left, top, right, bottom).
struct TextureWindow {
  float left, top, right, bottom;
};
TextureWindow textureWindow(float texWidth, float texHeight, float zoom, float panX, float panY);

// The two 16 x 16 icons (folders and files without a thumbnail, and the spare).
void loadViewerIcons();
