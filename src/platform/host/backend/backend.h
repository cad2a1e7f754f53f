// What differs between a run in a window and a headless run: time, the
// vertical blank, presenting a frame, events, pads and keyboard bytes. The
// clock, the display and the input services reach the run's backend through
// this interface only; the program's entry chooses and installs it.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gs.h"
#include "platform/host/video/gs_frame.h"

// What a pad port shows: buttons in the pad's bit layout, set while down;
// sticks 0 to 255, 128 centred.
struct PadReading {
  bool connected = false;
  uint16_t buttons = 0;
  uint8_t rx = 128, ry = 128, lx = 128, ly = 128;
};

struct Backend {
  virtual ~Backend() = default;

  // Microseconds since the backend started (monotonic).
  virtual uint64_t micros() = 0;
  // Lets the time pass.
  virtual void waitMicros(uint64_t micros) = 0;
  // Waits for the next vertical blank of the display mode: one frame period.
  virtual void waitVblank(int gsMode) = 0;
  // Shows a drawn frame, placed in the output area as the geometry says.
  virtual void present(const Frame& frame, const PictureGeometry& geometry) = 0;
  // Handles window and input events.
  virtual void pumpEvents() = 0;
  // What pad port 0 or 1 shows now.
  virtual PadReading padState(int port) = 0;
  // The program reads the port: what it sees (input that waits for a read
  // counts as seen).
  virtual PadReading pollPad(int port) { return padState(port); }
  // The next byte the backend itself types on the USB keyboard, -1 when none.
  virtual int keyboardByte() { return -1; }
  // The program polls the keyboard: the next byte as above.
  virtual int pollKeyboard() { return keyboardByte(); }
  // Before the process ends or is replaced: lets go of the display.
  virtual void shutdown() {}
};

// One frame period of the given kit display mode in thirds of a microsecond:
// 20 ms in PAL, 1/60 s otherwise (exact in these units).
inline uint64_t framePeriodThirds(int gsMode) { return gsMode == GS_MODE_PAL ? 60000 : 50000; }

// The backend in use. Until one is installed: an idle one, made at the first call.
Backend& hostBackend();
// Makes this the backend in use (null: a fresh idle one from the next call).
void hostInstallBackend(std::unique_ptr<Backend> backend);
// The backend of a run that has chosen none: real time, no window, no input.
std::unique_ptr<Backend> makeIdleBackend();
