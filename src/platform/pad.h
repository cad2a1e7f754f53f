// The pad library: two ports, slot 0.
#pragma once
#include <cstdint>

enum : int { PAD_STATE_DISCONN = 0, PAD_STATE_FINDPAD = 1, PAD_STATE_FINDCTP1 = 2,
             PAD_STATE_EXECCMD = 5, PAD_STATE_STABLE = 6, PAD_STATE_ERROR = 7 };
enum : int { PAD_MODECURID = 1, PAD_MODECUREXID = 2, PAD_MODECUROFFS = 3, PAD_MODETABLE = 4 };
enum : int { PAD_TYPE_DIGITAL = 4, PAD_TYPE_DUALSHOCK = 7 };
enum : int { PAD_MMODE_DIGITAL = 0, PAD_MMODE_DUALSHOCK = 1 };
enum : int { PAD_MMODE_UNLOCK = 2, PAD_MMODE_LOCK = 3 };

// The record of one read; buttons are active-low (a 0 bit is a button down).
struct PadButtonStatus {
  uint8_t ok;
  uint8_t mode;
  uint16_t btns;
  uint8_t rjoy_h, rjoy_v, ljoy_h, ljoy_v;
  uint8_t pressure[12];
};

int padInit(int mode);
int padPortOpen(int port, int slot, void* buffer);
int padPortClose(int port, int slot);
int padGetState(int port, int slot);
// Fills the record; returns nonzero when the read delivered data.
int padRead(int port, int slot, PadButtonStatus* status);
// PAD_MODETABLE with index -1: number of modes; with index i: the i-th mode's kind.
int padInfoMode(int port, int slot, int infoMode, int index);
int padSetMainMode(int port, int slot, int mode, int lock);
