// The keyboard's pad keys: which key of the USB keyboard stands for which pad
// button. Built in, and changed by the console root's keys file "keys.txt",
// one "KEY = BUTTON" a line ('#' starts a comment):
//   KEY     a key as the script's key command names it: a character, or Enter,
//           Space, Escape, Tab, Backspace, Up, Down, Left, Right, Home, End,
//           PageUp, PageDown, Insert, Delete, F1 ... F12
//   BUTTON  OK, Back, a pad button (Select, L3, R3, Start, Up, Right, Down, Left,
//           L2, R2, L1, R1, Triangle, Circle, Cross, Square), a stick direction
//           (LStickUp ... RStickRight), or none to leave the key unbound.
// A key of the file is bound as it says, ahead of the built-in keys, so it is
// the one the screens' hints name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

constexpr const char* kPadKeysFile = "keys.txt";

// The built-in bindings, the key a hint names first for each button.
const std::vector<KbdPadBinding>& defaultPadKeys();

// Applies a keys file's text to *table. A line that cannot be understood is
// left out, with "line N: reason" in *problems.
void applyPadKeys(std::string_view text, std::vector<KbdPadBinding>* table, std::vector<std::string>* problems);

// The bindings as lines "  BUTTON  KEY KEY ...", one for each bound button.
std::string padKeysText(const std::vector<KbdPadBinding>& table);

// The bindings in force: the built-in ones changed by <root>/keys.txt when the
// root has one. Each problem of that file goes to standard error as one line
// naming the file and the line, which is left out.
void hostLoadPadKeys(const std::string& root);
