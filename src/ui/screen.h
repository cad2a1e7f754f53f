// The screen: display mode, the shared menu layout, rectangles and outlines,
// the status row and the presentation of a finished frame.
//
// Every menu screen is redrawn whole each pass: clear, template, content, one
// screenPresent. There is one frame buffer, so what was drawn stays until it
// is drawn over; dialogs draw only their own area over the screen beneath.
#pragma once
#include <cstdint>

#include "platform/gs.h"
#include "ui/screen_defaults.h"

enum : int { TV_NTSC = 1, TV_PAL = 2, TV_VGA = 3 };

constexpr int kScreenWidth = 640;
constexpr int kStatusSize = 81;  // 80 characters and the NUL

// Layout of the shared menu screen (y values are the top of a text row).
constexpr int kTitleRowY = 16;
constexpr int kStatusRowY = 32;
constexpr int kFrameTop = 50;
constexpr int kListTop = 56;
constexpr int kListLeft = 27;
constexpr int kFrameLeft = 16;

struct ScreenState {
  GsContext* gs = nullptr;
  int width = kScreenWidth;
  int height = 448;
  int tvMode = TV_NTSC;          // 1 NTSC, 2 PAL, 3 VGA
  char regionLetter = 'A';       // the console region of consoleRegion
  int appliedInterlace = 1;      // Screen_Interlace when the mode was last applied
  int defaultX = 632;            // the region's picture position
  int defaultY = 50;
  int listBottom = 408;
  int frameBottom = 412;
  int hintRow = 417;
  char status[kStatusSize] = {};
  int drewOutline = 0;           // outlines or glyphs drawn in this frame
  int prevDrewOutline = 0;       // ... in the frame presented last
  uint64_t lastPresentMs = 0;    // clock reading after the last present
  GsColor skinTint = gsRgbaq(128, 128, 128, 128);
};

// The screen is the user interface's part of the program's state (ui/ui_state.h).

// The mode table, indexed by TV mode (entry 0 unused).
struct ScreenModeRow {
  int gsMode;
  int height;
  int listBottom;
  int defaultX;
  int defaultY;
};
extern const ScreenModeRow kScreenModes[4];

// The region's TV mode: PAL for region letter 'E', NTSC otherwise.
int screenRegionMode();

// Start-up: the console region (letter of consoleRegion: 'E' is PAL) gives the
// TV mode, the screen height and layout and the default picture position.
void screenSetRegion(char regionLetter);

// Creates and programs the kit context in kit mode gsMode (GS_MODE_NTSC or
// GS_MODE_PAL). Called once at start-up.
void screenInit(int gsMode);
// Brings the display in line with TV_mode, Screen_Interlace, Screen_X and
// Screen_Y. adjustOffsets 1 also moves the offsets when the mode changes.
void screenApplyMode(int adjustOffsets);

// Starts a frame: the skin over the whole screen when a skin is shown, else colour.
void screenClear(GsColor colour);
// Ends a frame and shows it.
void screenPresent();

// Rectangles span x1 <= x < x2, y1 <= y < y2. With interlace off, y1 and y2
// move up by y1's lowest bit.
void fillBackdrop(GsColor colour, int x1, int y1, int x2, int y2);  // what the background shows
void fillPopup(GsColor colour, int x1, int y1, int x2, int y2);     // dialog and menu backgrounds
void fillSolid(GsColor colour, int x1, int y1, int x2, int y2);     // plain rectangle
// A two-pixel outline inside the corners.
void outlineBox(int x1, int y1, int x2, int y2, GsColor colour);

// The skin tint for a brightness 0-100 (50 leaves the picture unchanged).
void tintFromBrightness(int brightness);

// Title row, status row, frame and hint row over a cleared screen.
void screenTemplate(const char* status, const char* hint, bool hintNamesKeys = true);
// Replaces the status row with text and presents the frame at once.
void statusShow(const char* text);
// Draws the kept status text again and presents the frame.
void statusRedraw();

// The version label of the title row (icon escapes included).
const char* screenVersionLabel();
