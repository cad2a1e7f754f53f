// The pad library on the host: each port shows what the run's backend reads
// there (a game controller, the script's pad on port 0). A connected pad is a
// DualShock: its mode table holds the digital and the analog kind.
#include <cstring>

#include "platform/host/backend/backend.h"
#include "platform/host/input/pad_host.h"
#include "platform/host/system/host_state.h"
#include "platform/iop.h"
#include "platform/pad.h"

namespace {

using Port = PadPorts::Port;

// Every call that needs the pad library answers only while the module named "PADMAN" is loaded.
bool driverRunning() { return iopDriverLoaded("PADMAN"); }

PadPorts& pads() { return hostState().pads; }

// Only ports 0 and 1 with slot 0 exist; any other pair fails.
bool validPort(int port, int slot) { return port >= 0 && port <= 1 && slot == 0; }

bool connected(int port) { return hostBackend().padState(port).connected; }

}  // namespace

int padInit(int) { return driverRunning() ? 1 : 0; }

int padPortOpen(int port, int slot, void*) {
  if (!driverRunning() || !validPort(port, slot)) return 0;
  // Opening marks the port open and resets it to digital, so a mode set before a reopen is lost.
  pads().ports[port] = Port{true, false};
  return 1;
}

int padPortClose(int port, int slot) {
  if (!validPort(port, slot)) return 0;
  pads().ports[port].open = false;
  return 1;
}

int padGetState(int port, int slot) {
  if (!validPort(port, slot) || !pads().ports[port].open) return PAD_STATE_DISCONN;
  // Events are pumped first, so the backend's connection state includes pending input.
  hostBackend().pumpEvents();
  return connected(port) ? PAD_STATE_STABLE : PAD_STATE_DISCONN;
}

int padRead(int port, int slot, PadButtonStatus* status) {
  if (!status || !validPort(port, slot) || !pads().ports[port].open) return 0;
  hostBackend().pumpEvents();
  PadReading r = hostBackend().pollPad(port);
  if (!r.connected) return 0;
  bool analog = pads().ports[port].analog;
  std::memset(status, 0, sizeof *status);
  status->ok = 0;
  status->mode = analog ? 0x73 : 0x41;
  // Bits are inverted, so a pressed button reads as 0 in btns.
  status->btns = uint16_t(~r.buttons);  // active-low
  // In digital mode every stick axis reads 128, whatever the backend reports.
  status->rjoy_h = analog ? r.rx : 128;
  status->rjoy_v = analog ? r.ry : 128;
  status->ljoy_h = analog ? r.lx : 128;
  status->ljoy_v = analog ? r.ly : 128;
  return 1;
}

int padInfoMode(int port, int slot, int infoMode, int index) {
  if (!validPort(port, slot) || !pads().ports[port].open || !connected(port)) return 0;
  bool analog = pads().ports[port].analog;
  switch (infoMode) {
    case PAD_MODECURID:
    case PAD_MODECUREXID:
      return analog ? PAD_TYPE_DUALSHOCK : PAD_TYPE_DIGITAL;
    case PAD_MODECUROFFS:
      return analog ? 1 : 0;
    case PAD_MODETABLE:
      // The table has two entries: index -1 gives the count 2, and other indexes give 0.
      if (index == -1) return 2;
      if (index == 0) return PAD_TYPE_DIGITAL;
      if (index == 1) return PAD_TYPE_DUALSHOCK;
      return 0;
    default:
      return 0;
  }
}

int padSetMainMode(int port, int slot, int mode, int) {
  if (!validPort(port, slot) || !pads().ports[port].open) return 0;
  // Any mode other than PAD_MMODE_DUALSHOCK selects digital.
  pads().ports[port].analog = mode == PAD_MMODE_DUALSHOCK;
  return 1;
}
