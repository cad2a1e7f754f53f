// The console program's state: everything the console's layers remember
// between calls, gathered in one record. The program's entry makes one for
// the whole run and each test a fresh one, so that nothing a test leaves
// behind (a setting, a mount, the clipboard, the message line) is seen by the
// next. Each layer keeps its own part in its own folder and reaches it through
// currentPart (core/state_part.h); this record only holds them together.
#pragma once
#include <memory>

#include "browser/browser_shared.h"
#include "config/config_state.h"
#include "core/core_state.h"
#include "fs/fs_state.h"
#include "hdd/hdd_part.h"
#include "launch/launch_state.h"
#include "ui/ui_state.h"
#include "viewer/viewer_part.h"

struct ConsoleState {
  // The settings start at their defaults, the picture where the screen's
  // video mode puts it.
  ConsoleState();
  ConsoleState(const ConsoleState&) = delete;
  ConsoleState& operator=(const ConsoleState&) = delete;

  CoreState core;
  FsState fs;
  UiState ui;
  ConfigState config;
  BrowserShared browser;
  HddPart hdd;
  ViewerPart viewer;
  LaunchState launch;
};

// Makes a fresh ConsoleState the current one for its lifetime, then brings
// back the one that was current before.
class ConsoleStateScope {
 public:
  ConsoleStateScope();
  ~ConsoleStateScope();
  ConsoleStateScope(const ConsoleStateScope&) = delete;
  ConsoleStateScope& operator=(const ConsoleStateScope&) = delete;

  ConsoleState& state() { return *state_; }

 private:
  std::unique_ptr<ConsoleState> state_;
  ConsoleState* previous_ = nullptr;
};
