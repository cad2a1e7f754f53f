// The network configuration file "IPCONFIG.DAT", which holds the adapter's
// three addresses (kept with the argument block in core/net_args.h).
#pragma once
#include "core/net_args.h"

// Reads "VRW:/IPCONFIG.DAT" and rebuilds the argument block and the line.
void loadIpConfig();
// Writes the three addresses to the file and the outcome ("Saved PATH" or
// "Saved Failed") into message (size bytes). Bytes after a NUL in the old file
// are kept after the new text. 1 when written, else negative.
int saveIpConfig(char* message, int size);
// Where saveIpConfig writes: the file found through "VRW:/", else the first card.
void ipConfigTarget(char* out);
