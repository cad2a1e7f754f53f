// The host's CD/DVD drive: the disc of the tray (disc_tray.h), looked at again
// at every query, with its type worked out from what the disc holds.
#pragma once
#include <memory>

#include "platform/host/disc/medium.h"

// The disc now in the drive (null when empty or unreadable), after looking again.
std::shared_ptr<DiscMedium> hostDiscMedium();

// The drive's type code for a disc: a SYSTEM.CNF with BOOT2 makes a PlayStation 2
// disc (a DVD when it holds more than a CD can), BOOT alone a PlayStation CD, a
// VIDEO_TS folder a video DVD, anything else (or null) unsupported.
int hostDetectDiscType(DiscMedium* medium);
