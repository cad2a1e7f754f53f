// Unit-test helpers for the screen and text: a fresh screen on the host kit
// and a look at the frame the queued primitives drew.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Default settings (with Screen_Interlace as given), the host kit reset, an
// NTSC screen and the built-in font.
void uiFreshScreen(int interlace = 1);
// Runs the queued primitives into the frame.
void uiDrawQueue();
// A pixel of the frame (red in the low byte).
uint32_t uiPixel(int x, int y);
// The rows (top to bottom) in which column x holds the colour.
std::vector<int> uiRowsWithColour(int x, uint32_t colour);
// Runs the queue, then gives the text notes of the frame as snapshot lines ("X Y COLOUR TEXT").
std::vector<std::string> uiNoteLines();
