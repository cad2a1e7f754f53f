// The host's CD/DVD drive: the disc of the tray (disc_tray.h), looked at again
// at every query, with its type worked out from what the disc holds.
#pragma once
#include <memory>
#include <string>

#include "platform/cdvd.h"
#include "platform/host/disc/medium.h"
#include "platform/host/disc/tray.h"

// What the drive saw at its last look.
struct DriveState {
  std::string signature = "?";  // changes whenever the disc is put in, swapped or taken out
  std::shared_ptr<DiscMedium> medium;
  bool present = false;
  int type = CDVD_TYPE_NODISC;
  int status = CDVD_STAT_STOP;
  int lastError = 0;
};

// The disc's part of the host's state.
struct DiscHost {
  TrayState tray;
  DriveState drive;
};

// The disc now in the drive (null when empty or unreadable), after looking again.
std::shared_ptr<DiscMedium> hostDiscMedium();

// The drive's type code for a disc: a SYSTEM.CNF with BOOT2 makes a PlayStation 2
// disc (a DVD when it holds more than a CD can), BOOT alone a PlayStation CD, a
// VIDEO_TS folder a video DVD, anything else (or null) unsupported.
int hostDetectDiscType(DiscMedium* medium);
