// Host side of the pad library.
#pragma once

// The pads' part of the host's state: the ports the program opened (only
// while PADMAN runs) and the mode it set on each.
struct PadPorts {
  struct Port {
    bool open = false;
    bool analog = false;
  };
  Port ports[2];
};
