// The script runner. A press is down for exactly one read of pad port 0 and
// up for the next; key and type bytes go out one per keyboard read and count
// as seen at the read after the last; hold, stick and wait end by time.
// A press, key or type that the program does not take within kUnseenLimitMicros
// of time (counted again from each read) ends the run with status 2: nothing
// is reading that input.
#include "platform/host/backend/headless/script_run.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <deque>

#include "platform/clock.h"
#include "platform/host/disc/tray.h"
#include "platform/host/system/exit_host.h"
#include "platform/host/video/gs_host.h"
#include "platform/host/backend/headless/snapshot.h"

namespace {

constexpr uint64_t kUnseenLimitMicros = 10'000'000;

enum class Phase { Idle, Running, Done };
enum class PressPhase { Down, Up };

struct Runner {
  bool active = false;
  std::vector<ScriptCommand> commands;
  size_t next = 0;
  Phase phase = Phase::Idle;
  uint64_t endMicros = 0;
  PressPhase press = PressPhase::Down;
  std::deque<uint8_t> bytes;
  bool keyUnread = false;  // a key is turned into bytes at the first read, with the key map then in use
  ScriptPad pad;
  bool inTick = false;
  std::function<void(int)> end;
};

Runner& runner() {
  static Runner r;
  return r;
}

void finish(int status) {
  Runner& r = runner();
  if (r.end) {
    r.active = false;
    r.end(status);
  } else {
    hostExit(status);
  }
}

std::string absolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

const ScriptCommand& current() { return runner().commands[runner().next]; }

// Starts the current command; the ones that complete at once say so.
void begin() {
  Runner& r = runner();
  const ScriptCommand& cmd = current();
  r.phase = Phase::Running;
  uint64_t now = platformMicros();
  switch (cmd.op) {
    case ScriptOp::Wait:
      r.endMicros = now + cmd.ms * 1000;
      break;
    case ScriptOp::Press:
      r.pad.buttons = cmd.buttons;
      r.press = PressPhase::Down;
      r.endMicros = now + kUnseenLimitMicros;
      break;
    case ScriptOp::Hold:
      r.pad.buttons = cmd.buttons;
      r.endMicros = now + cmd.ms * 1000;
      break;
    case ScriptOp::Stick:
      if (cmd.rightStick) r.pad.rightSet = true, r.pad.rx = cmd.x, r.pad.ry = cmd.y;
      else r.pad.leftSet = true, r.pad.lx = cmd.x, r.pad.ly = cmd.y;
      r.endMicros = now + cmd.ms * 1000;
      break;
    case ScriptOp::Key:
      r.bytes.clear();
      r.keyUnread = true;
      r.endMicros = now + kUnseenLimitMicros;
      break;
    case ScriptOp::Type:
      r.bytes.assign(cmd.text.begin(), cmd.text.end());
      r.endMicros = now + kUnseenLimitMicros;
      break;
    case ScriptOp::Snapshot:
      break;  // at the next present
    case ScriptOp::Disc:
      hostSetDiscOverride(cmd.text == "none" ? cmd.text : absolutePath(cmd.text));
      r.phase = Phase::Done;
      break;
    case ScriptOp::Quit:
      finish(0);
      r.phase = Phase::Done;
      break;
  }
}

// Time-bound commands end once their time has passed; input the program has
// not taken in time ends the run.
void checkTime() {
  Runner& r = runner();
  const ScriptCommand& cmd = current();
  if (cmd.op == ScriptOp::Press || cmd.op == ScriptOp::Key || cmd.op == ScriptOp::Type) {
    if (platformMicros() < r.endMicros) return;
    std::fprintf(stderr, "varrow: script line %d: the program did not read the %s within %d s\n", cmd.line,
                 cmd.op == ScriptOp::Press ? "pad" : "keyboard", int(kUnseenLimitMicros / 1'000'000));
    finish(2);
    return;
  }
  if (cmd.op != ScriptOp::Wait && cmd.op != ScriptOp::Hold && cmd.op != ScriptOp::Stick) return;
  if (platformMicros() < r.endMicros) return;
  if (cmd.op == ScriptOp::Hold) r.pad.buttons = 0;
  if (cmd.op == ScriptOp::Stick) {
    if (cmd.rightStick) r.pad.rightSet = false, r.pad.rx = r.pad.ry = 128;
    else r.pad.leftSet = false, r.pad.lx = r.pad.ly = 128;
  }
  r.phase = Phase::Done;
}

}  // namespace

void scriptStart(std::vector<ScriptCommand> commands) {
  Runner& r = runner();
  auto end = std::move(r.end);
  r = Runner{};
  r.end = std::move(end);
  r.active = true;
  r.commands = std::move(commands);
}

bool scriptActive() { return runner().active; }

void scriptSetEndAction(std::function<void(int)> end) { runner().end = std::move(end); }

void scriptReset() { runner() = Runner{}; }

void scriptTick() {
  Runner& r = runner();
  if (!r.active || r.inTick) return;
  r.inTick = true;
  while (r.active && r.next < r.commands.size()) {
    if (r.phase == Phase::Idle) begin();
    if (!r.active) break;
    if (r.phase == Phase::Running) checkTime();
    if (r.phase != Phase::Done) break;
    ++r.next;
    r.phase = Phase::Idle;
  }
  bool usedUp = r.active && r.next >= r.commands.size();
  r.inTick = false;
  if (usedUp) finish(0);
}

bool scriptDrivesPad() { return runner().active; }

ScriptPad scriptPadState() { return runner().pad; }

void scriptPadPolled() {
  Runner& r = runner();
  if (!r.active || r.phase != Phase::Running || current().op != ScriptOp::Press) return;
  if (r.press == PressPhase::Down) {
    r.press = PressPhase::Up;  // seen down; up for the next read
    r.pad.buttons = 0;
    r.endMicros = platformMicros() + kUnseenLimitMicros;
  } else {
    r.phase = Phase::Done;  // seen up
    scriptTick();
  }
}

int scriptKeyboardByte() {
  Runner& r = runner();
  if (!r.active || r.phase != Phase::Running) return -1;
  ScriptOp op = current().op;
  if (op != ScriptOp::Key && op != ScriptOp::Type) return -1;
  if (r.keyUnread) {
    r.keyUnread = false;
    for (uint8_t b : namedKeyBytes(current().key)) r.bytes.push_back(b);
  }
  if (r.bytes.empty()) {
    // The read after the last byte: the key has been seen.
    r.phase = Phase::Done;
    scriptTick();
    return -1;
  }
  int c = r.bytes.front();
  r.bytes.pop_front();
  r.endMicros = platformMicros() + kUnseenLimitMicros;
  return c;
}

void scriptPresented() {
  Runner& r = runner();
  if (!r.active) return;
  if (r.phase == Phase::Running && current().op == ScriptOp::Snapshot) {
    std::string error;
    if (!writeSnapshot(current().text, gsHostFrame(), gsHostNotes(), &error)) {
      std::fprintf(stderr, "varrow: script line %d: %s\n", current().line, error.c_str());
      finish(1);
      return;
    }
    r.phase = Phase::Done;
  }
  scriptTick();
}
