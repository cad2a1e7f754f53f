// The test script: one command a line, '#' starts a comment.
//   wait MS | press B[+B...] | hold B[+B...] MS | stick left|right X Y MS
//   key NAME | keydown NAME | type TEXT | snapshot PATH | disc PATH|none | drop PATH | quit
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/input/keyboard_host.h"

enum class ScriptOp { Wait, Press, Hold, Stick, Key, KeyDown, Type, Snapshot, Disc, Drop, Quit };

struct ScriptCommand {
  ScriptOp op = ScriptOp::Wait;
  int line = 0;
  uint64_t ms = 0;
  uint16_t buttons = 0;   // press, hold: pad bits
  bool rightStick = false;
  uint8_t x = 128, y = 128;
  NamedKey key;           // key, keydown
  std::string text;       // type: the bytes; snapshot, disc, drop: the path ("none" for no disc)
};

// The pad bit of a button name (case does not matter); 0 when unknown.
uint16_t scriptButtonBit(std::string_view name);

// Parses one line: true with *command empty for a blank or comment line;
// false with the reason in *error when the line cannot be understood.
bool parseScriptLine(std::string_view line, int lineNumber, std::optional<ScriptCommand>* command,
                     std::string* error);
// Parses a whole script: false with "line N: reason" in *error at the first bad line.
bool parseScript(std::string_view text, std::vector<ScriptCommand>* commands, std::string* error);
