// The script on top of another backend: it moves on after each wait, vertical
// blank and poll, and looks at each presented frame.
#include "platform/host/backend/script/script_backend.h"

ScriptBackend::ScriptBackend(std::unique_ptr<Backend> inner, std::vector<ScriptCommand> commands,
                             std::function<void(int)> end)
    : inner_(std::move(inner)), runner_(std::move(commands), std::move(end)) {}

void ScriptBackend::waitMicros(uint64_t micros) {
  inner_->waitMicros(micros);
  runner_.tick();
}

void ScriptBackend::waitVblank(int gsMode) {
  inner_->waitVblank(gsMode);
  runner_.tick();
}

void ScriptBackend::present(const Frame& frame, const PictureGeometry& geometry) {
  inner_->present(frame, geometry);
  runner_.presented();
}

// While the script runs, port 0 shows as connected. The script's buttons are ORed onto any real
// ones, and a stick the script has set replaces the real axes.
PadReading ScriptBackend::withScriptPad(PadReading r) const {
  if (!runner_.active()) return r;
  const ScriptPad& s = runner_.pad();
  r.connected = true;
  r.buttons |= s.buttons;
  if (s.rightSet) r.rx = s.rx, r.ry = s.ry;
  if (s.leftSet) r.lx = s.lx, r.ly = s.ly;
  return r;
}

PadReading ScriptBackend::padState(int port) {
  PadReading r = inner_->padState(port);
  return port == 0 ? withScriptPad(r) : r;
}

PadReading ScriptBackend::pollPad(int port) {
  if (port != 0) return inner_->pollPad(port);
  // Ticking first lets a command that time has just finished, or the one after it, set the pad
  // this read returns.
  runner_.tick();
  PadReading r = withScriptPad(inner_->pollPad(port));
  // Only a connected reading counts as the program seeing the pad, which moves a press from down
  // to up.
  if (r.connected) runner_.padPolled();
  return r;
}

int ScriptBackend::keyboardByte() {
  int scripted = runner_.keyboardByte();
  // Script bytes come first; the inner backend's own bytes show only when the script has none
  // waiting.
  return scripted >= 0 ? scripted : inner_->keyboardByte();
}

int ScriptBackend::pollKeyboard() {
  runner_.tick();
  return keyboardByte();
}
