// The host's state: everything the platform functions remember between calls,
// gathered in one record. The program's entry makes one for the whole run and
// each test makes a fresh one, so that nothing a test leaves behind (a device,
// an open descriptor, a held file) is seen by the next. Each part keeps its own
// state type in its own folder; this record only holds them together.
#pragma once
#include <memory>

#include "platform/host/backend/backend.h"
#include "platform/host/disc/drive.h"
#include "platform/host/fileio/device.h"
#include "platform/host/fileio/device_table.h"
#include "platform/host/fileio/held_files.h"
#include "platform/host/hdd/disk.h"
#include "platform/host/input/keyboard_host.h"
#include "platform/host/input/pad_host.h"
#include "platform/host/mc/mc_host.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/power_host.h"
#include "platform/host/system/media_files.h"
#include "platform/host/system/root.h"
#include "platform/host/video/display_host.h"
#include "platform/host/video/gs_kit_state.h"

struct HostState {
  HostState() = default;
  HostState(const HostState&) = delete;
  HostState& operator=(const HostState&) = delete;

  // Declared first, so that they go last: a file or a device being dropped
  // may still let go of a held file or ask for the time.
  std::unique_ptr<Backend> backend;  // the run's (an idle one is made at the first need)
  HeldFiles heldFiles;
  DeviceRegistry devices;
  DescriptorTable descriptors;
  IopState iop;
  ConsoleRootState root;
  mcfs::McHost cards;
  HddHost hdd;
  DiscHost disc;
  MediaFilesState media;
  GsKitState gs;
  DisplayState display;
  PadPorts pads;
  KeyboardState keyboard;
  PowerState power;
};

// The state the platform functions work on. Using the host with none made is
// a fault of the program's entry: it stops with a message.
HostState& hostState();

// Makes a fresh HostState the current one for its lifetime. At its end the
// state's descriptors are closed, its devices dropped and the state itself
// destroyed while it is still current (what they let go of may call back into
// the host), then the state that was current before comes back.
class HostStateScope {
 public:
  HostStateScope();
  ~HostStateScope();
  HostStateScope(const HostStateScope&) = delete;
  HostStateScope& operator=(const HostStateScope&) = delete;

  HostState& state() { return *state_; }

 private:
  std::unique_ptr<HostState> state_;
  HostState* previous_ = nullptr;
};
