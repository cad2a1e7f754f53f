// Running the test script: commands run in order, each once the one before
// has completed. The backend calls in at its poll and present points.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/host/backend/script/script.h"

// Pad port 0 as the script sets it.
struct ScriptPad {
  uint16_t buttons = 0;  // set while down
  bool leftSet = false, rightSet = false;
  uint8_t lx = 128, ly = 128, rx = 128, ry = 128;
};

class ScriptRunner {
 public:
  // What happens when the script is used up or says quit: the end action
  // with that status, or (without one) the process ends with it.
  explicit ScriptRunner(std::vector<ScriptCommand> commands, std::function<void(int status)> end = {});

  // False once the script has ended.
  bool active() const { return active_; }
  // Completes what time has completed and starts the commands that follow.
  void tick();
  // Pad port 0 as the script sets it (it drives the port while active).
  const ScriptPad& pad() const { return pad_; }
  // A read of pad port 0 has seen the state above.
  void padPolled();
  // The next byte of the script's keyboard, or -1 when none is waiting.
  int keyboardByte();
  // A frame has been presented.
  void presented();

 private:
  enum class Phase { Idle, Running, Done };
  enum class PressPhase { Down, Up };

  const ScriptCommand& current() const { return commands_[next_]; }
  void finish(int status);
  void begin();
  void checkTime();

  bool active_ = true;
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  Phase phase_ = Phase::Idle;
  uint64_t endMicros_ = 0;
  PressPhase press_ = PressPhase::Down;
  std::deque<uint8_t> bytes_;
  bool keyUnread_ = false;  // a key is turned into bytes at the first read, with the key map then in use
  ScriptPad pad_;
  bool inTick_ = false;
  std::function<void(int)> end_;
};
