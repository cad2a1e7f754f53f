// A run driven by a script: another backend (the window, or the headless
// clock) with the script's pad on port 0 and its keys on the USB keyboard,
// its time-bound commands completing as that backend's time passes, and its
// snapshots taken at the presents.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/backend/backend.h"
#include "platform/host/backend/script/script_run.h"

class ScriptBackend : public Backend {
 public:
  // The end action as for ScriptRunner: without one the process ends.
  ScriptBackend(std::unique_ptr<Backend> inner, std::vector<ScriptCommand> commands,
                std::function<void(int status)> end = {});

  ScriptRunner& runner() { return runner_; }

  uint64_t micros() override { return inner_->micros(); }
  void waitMicros(uint64_t micros) override;
  void waitVblank(int gsMode) override;
  void present(const Frame& frame, const PictureGeometry& geometry) override;
  void pumpEvents() override { inner_->pumpEvents(); }
  // Port 0 is the script's pad while the script runs (a controller there
  // adds its buttons; the script's sticks win while set).
  PadReading padState(int port) override;
  PadReading pollPad(int port) override;
  int keyboardByte() override;
  int pollKeyboard() override;
  void shutdown() override { inner_->shutdown(); }

 private:
  PadReading withScriptPad(PadReading r) const;

  std::unique_ptr<Backend> inner_;
  ScriptRunner runner_;
};
