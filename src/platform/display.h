// The display circuit: CRT mode and the display position registers.
#pragma once
#include <cstdint>

// The kernel's CRT-mode call: interlace 0/1, mode (GS_MODE_*), field/frame.
void displaySetCrt(int interlace, int mode, int field);

// The display word of a read circuit: DX bits 0-11, DY 12-22, MAGH 23-26,
// MAGV 27-28, DW 32-43, DH 44-54 (in the display's own clock units).
void displaySetWord(uint64_t word);
