// The loop shared by the information screens.
#pragma once

// Draws the screen on the first pass and the pass after one that drew, presents
// every pass and waits for the pads. Each press of a button counts; after
// `presses` of them the screen ends. draw gets the number of presses so far.
void runInfoScreen(void (*draw)(int presses), int presses);
