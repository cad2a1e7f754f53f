// The script runner. A press is down for exactly one read of pad port 0 and
// up for the next; key and type bytes go out one per keyboard read and count
// as seen at the read after the last; hold, stick and wait end by time.
// A press, key or type that the program does not take within kUnseenLimitMicros
// of time (counted again from each read) ends the run with status 2: nothing
// is reading that input.
#include "platform/host/backend/script/script_run.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

#include "platform/clock.h"
#include "platform/host/disc/tray.h"
#include "platform/host/input/keyboard_host.h"
#include "platform/host/system/media_files.h"
#include "platform/host/system/exit_host.h"
#include "platform/host/video/gs_host.h"
#include "platform/host/backend/script/snapshot.h"

namespace {

constexpr uint64_t kUnseenLimitMicros = 10'000'000;

std::string absolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::function<void(int)> end)
    : commands_(std::move(commands)), end_(std::move(end)) {}

void ScriptRunner::finish(int status) {
  if (end_) {
    active_ = false;
    end_(status);
  } else {
    hostExit(status);
  }
}

// Starts the current command; the ones that complete at once say so.
void ScriptRunner::begin() {
  const ScriptCommand& cmd = current();
  phase_ = Phase::Running;
  uint64_t now = platformMicros();
  switch (cmd.op) {
    case ScriptOp::Wait:
      endMicros_ = now + cmd.ms * 1000;
      break;
    case ScriptOp::Press:
      pad_.buttons = cmd.buttons;
      press_ = PressPhase::Down;
      endMicros_ = now + kUnseenLimitMicros;
      break;
    case ScriptOp::Hold:
      pad_.buttons = cmd.buttons;
      endMicros_ = now + cmd.ms * 1000;
      break;
    case ScriptOp::Stick:
      if (cmd.rightStick) pad_.rightSet = true, pad_.rx = cmd.x, pad_.ry = cmd.y;
      else pad_.leftSet = true, pad_.lx = cmd.x, pad_.ly = cmd.y;
      endMicros_ = now + cmd.ms * 1000;
      break;
    case ScriptOp::Key:
      bytes_.clear();
      keyUnread_ = true;
      endMicros_ = now + kUnseenLimitMicros;
      break;
    case ScriptOp::Type:
      bytes_.assign(cmd.text.begin(), cmd.text.end());
      endMicros_ = now + kUnseenLimitMicros;
      break;
    case ScriptOp::Snapshot:
      break;  // at the next present
    case ScriptOp::Disc:
      hostSetDiscOverride(cmd.text == "none" ? cmd.text : absolutePath(cmd.text));
      phase_ = Phase::Done;
      break;
    case ScriptOp::KeyDown:
      // As on the desktop keyboard: the bytes wait whether or not the program reads.
      hostKeyboardTypeAhead(namedKeyBytes(cmd.key));
      phase_ = Phase::Done;
      break;
    case ScriptOp::Drop: {
      // As a file dropped on the window; a refused one says why, as the window does.
      std::string message;
      hostDropFile(absolutePath(cmd.text), &message);
      std::fprintf(stderr, "varrow: %s\n", message.c_str());
      phase_ = Phase::Done;
      break;
    }
    case ScriptOp::Quit:
      finish(0);
      phase_ = Phase::Done;
      break;
  }
}

// Time-bound commands end once their time has passed; input the program has
// not taken in time ends the run.
void ScriptRunner::checkTime() {
  const ScriptCommand& cmd = current();
  if (cmd.op == ScriptOp::Press || cmd.op == ScriptOp::Key || cmd.op == ScriptOp::Type) {
    if (platformMicros() < endMicros_) return;
    std::fprintf(stderr, "varrow: script line %d: the program did not read the %s within %d s\n", cmd.line,
                 cmd.op == ScriptOp::Press ? "pad" : "keyboard", int(kUnseenLimitMicros / 1'000'000));
    finish(2);
    return;
  }
  if (cmd.op != ScriptOp::Wait && cmd.op != ScriptOp::Hold && cmd.op != ScriptOp::Stick) return;
  if (platformMicros() < endMicros_) return;
  if (cmd.op == ScriptOp::Hold) pad_.buttons = 0;
  if (cmd.op == ScriptOp::Stick) {
    if (cmd.rightStick) pad_.rightSet = false, pad_.rx = pad_.ry = 128;
    else pad_.leftSet = false, pad_.lx = pad_.ly = 128;
  }
  phase_ = Phase::Done;
}

void ScriptRunner::tick() {
  if (!active_ || inTick_) return;
  inTick_ = true;
  while (active_ && next_ < commands_.size()) {
    if (phase_ == Phase::Idle) begin();
    if (!active_) break;
    if (phase_ == Phase::Running) checkTime();
    if (phase_ != Phase::Done) break;
    ++next_;
    phase_ = Phase::Idle;
  }
  bool usedUp = active_ && next_ >= commands_.size();
  inTick_ = false;
  if (usedUp) finish(0);
}

void ScriptRunner::padPolled() {
  if (!active_ || phase_ != Phase::Running || current().op != ScriptOp::Press) return;
  if (press_ == PressPhase::Down) {
    press_ = PressPhase::Up;  // seen down; up for the next read
    pad_.buttons = 0;
    endMicros_ = platformMicros() + kUnseenLimitMicros;
  } else {
    phase_ = Phase::Done;  // seen up
    tick();
  }
}

int ScriptRunner::keyboardByte() {
  if (!active_ || phase_ != Phase::Running) return -1;
  ScriptOp op = current().op;
  if (op != ScriptOp::Key && op != ScriptOp::Type) return -1;
  if (keyUnread_) {
    keyUnread_ = false;
    for (uint8_t b : namedKeyBytes(current().key)) bytes_.push_back(b);
  }
  if (bytes_.empty()) {
    // The read after the last byte: the key has been seen.
    phase_ = Phase::Done;
    tick();
    return -1;
  }
  int c = bytes_.front();
  bytes_.pop_front();
  endMicros_ = platformMicros() + kUnseenLimitMicros;
  return c;
}

void ScriptRunner::presented() {
  if (!active_) return;
  if (phase_ == Phase::Running && current().op == ScriptOp::Snapshot) {
    std::string error;
    if (!writeSnapshot(current().text, gsHostFrame(), gsHostNotes(), &error)) {
      std::fprintf(stderr, "varrow: script line %d: %s\n", current().line, error.c_str());
      finish(1);
      return;
    }
    phase_ = Phase::Done;
  }
  tick();
}
