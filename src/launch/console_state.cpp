/*
 * Creates the program's state record and points every layer's PartSlot into it. A scope builds a
 * fresh record and makes it current. On destruction it frees that record and reinstates the one
 * current before, so scopes nest.
 */
#include "launch/console_state.h"

#include "ui/screen.h"

namespace {

// The record whose parts are current.
ConsoleState* current = nullptr;

void makeCurrent(ConsoleState* state) {
  current = state;
  // A null state clears every slot, so no layer keeps a pointer into a freed record.
  PartSlot<CoreState>::current = state ? &state->core : nullptr;
  PartSlot<FsState>::current = state ? &state->fs : nullptr;
  PartSlot<UiState>::current = state ? &state->ui : nullptr;
  PartSlot<ConfigState>::current = state ? &state->config : nullptr;
  PartSlot<BrowserShared>::current = state ? &state->browser : nullptr;
  PartSlot<HddPart>::current = state ? &state->hdd : nullptr;
  PartSlot<ViewerPart>::current = state ? &state->viewer : nullptr;
  PartSlot<LaunchState>::current = state ? &state->launch : nullptr;
}

}  // namespace

ConsoleState::ConsoleState() {
  const ScreenModeRow& mode = kScreenModes[ui.screen.tvMode];
  setDefaultSettings(core.settings, mode.defaultX, mode.defaultY);
}

ConsoleStateScope::ConsoleStateScope() : state_(std::make_unique<ConsoleState>()), previous_(current) {
  makeCurrent(state_.get());
}

ConsoleStateScope::~ConsoleStateScope() {
  state_.reset();
  makeCurrent(previous_);
}
