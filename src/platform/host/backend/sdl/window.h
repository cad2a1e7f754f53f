// The SDL window: the display of a desktop run, and the source of the game
// controllers (pads) and of the desktop keyboard (the USB keyboard).
#pragma once
#include <cstdint>
#include <string>

#include "platform/host/video/display_host.h"

// Opens the window at the given scale (1 to 8). False with the reason in *error
// when there is no display to open it on.
bool hostWindowOpen(int scale, std::string* error);
bool hostWindowIsOpen();
void hostWindowClose();
void hostWindowShow(const Frame& frame, const PictureGeometry& geometry);
void hostWindowPumpEvents();

// What a game controller on a pad port reports (buttons in the pad's bit
// layout, set while down; sticks 0-255, 128 centred).
struct ControllerState {
  bool connected = false;
  uint16_t buttons = 0;
  uint8_t rx = 128, ry = 128, lx = 128, ly = 128;
};
ControllerState hostControllerState(int port);
