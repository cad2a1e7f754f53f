// The hint row in the keyboard's words: when the last button press came from
// a key, the pad symbols and button names of a hint ("\xff" "0:OK", "R1:Menu")
// are drawn as the names of the keys that stand for them ("Enter:OK",
// "F12:Menu"); after a pad press, as they are written.
#pragma once
#include <cstddef>

#include "platform/gs.h"

// The hint with each pad symbol and each button name that a key stands for
// replaced by that key's name (always, whatever the last input was).
void keyboardHint(const char* hint, char* out, size_t size);

// Draws a hint on the hint row at x, in the keyboard's words when the last
// button press came from a key.
void hintOut(const char* hint, int x, GsColor colour);
