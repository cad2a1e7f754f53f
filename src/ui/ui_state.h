// The user interface's part of the console program's state: the screen, the
// input words and ports, the fonts, the pictures in video memory and the
// notice box last drawn.
#pragma once
#include <cstdint>

#include "core/state_part.h"
#include "platform/gs.h"
#include "ui/dialog.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"

struct UiState {
  ScreenState screen;

  uint32_t pressedMask = 0;  // buttons new or repeated in the last poll
  uint32_t heldMask = 0;     // buttons down in the last poll
  PadPort padPorts[2];
  int stickToggle = 0;       // analog reads of either port; sticks on every second
  int stickMagnitude = 0;    // 0-64, how far the stick is past its dead zone
  int swapKeys = 0;          // GUI_Swap_Keys, taken at start-up
  int keyboardStarted = 0;
  int lastInputFromKeyboard = 0;  // the last button press came from a key: hints then name keys

  // The current font: 256 glyphs of 16 rows, bit 7 the leftmost pixel.
  uint8_t currentFont[256][16] = {};
  // The loaded kanji font (kKanjiFontSize bytes), or null.
  const uint8_t* kanjiFont = nullptr;

  // Which skin picture mode 0 loads: 1 GUI_SKIN_FILE (the launcher's), 0 SKIN_FILE.
  int skinChoice = 0;
  // The textures and their loaded flags.
  GsTexture skinTexture{};
  GsTexture previewTexture{};
  int previewLoaded = 0;
  GsTexture thumbTextures[kThumbSlots]{};
  ViewerPicture viewerPicture{};
  int thumbResult = 0;  // the outcome of the last thumbnail load
  // The skin picture as the screen draws it, null while none is shown.
  GsTexture* skinShown = nullptr;

  // The notice box last drawn, taken away by noticeBox(nullptr).
  NoticeBox lastNotice = {0, 0, 0, 0};
};

inline UiState& uiState() { return currentPart<UiState>(); }
inline ScreenState& screen() { return uiState().screen; }
