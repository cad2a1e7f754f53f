// Running the test script: commands run in order, each once the one before
// has completed. The platform calls in at its poll and present points.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/host/backend/headless/script.h"

void scriptStart(std::vector<ScriptCommand> commands);
bool scriptActive();
// What happens when the script is used up or says quit (default: the process
// ends with that status).
void scriptSetEndAction(std::function<void(int status)> end);
// Forgets the script (tests).
void scriptReset();

// Completes what time has completed and starts the commands that follow.
void scriptTick();

// Pad port 0 as the script sets it.
struct ScriptPad {
  uint16_t buttons = 0;  // set while down
  bool leftSet = false, rightSet = false;
  uint8_t lx = 128, ly = 128, rx = 128, ry = 128;
};
bool scriptDrivesPad();
ScriptPad scriptPadState();
// A read of pad port 0 has seen the state above.
void scriptPadPolled();
// The next byte of the script's keyboard, or -1 when none is waiting.
int scriptKeyboardByte();
// A frame has been presented.
void scriptPresented();
