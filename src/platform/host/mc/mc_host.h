// The cards' part of the host's state: the two slots, the card library's
// request and listings, and the virtual cards' device.
#pragma once
#include <memory>
#include <vector>

#include "platform/host/mc/card_slots.h"
#include "platform/mcserv.h"

namespace mcfs {

class VirtualCardDevice;

// The card library: its last request (handed back by mcSync) and, a port, the
// records of the last directory request not yet handed out.
struct McLibraryState {
  struct Request {
    bool pending = false;
    int cmd = 0;
    int result = 0;
  };
  struct Listing {
    std::vector<McTable> records;
    size_t next = 0;
  };
  Request request;
  Listing listings[2];
};

struct McHost {
  CardSlots slots;
  McLibraryState library;
  std::weak_ptr<VirtualCardDevice> virtualCards;  // the device the VMCFS driver registered last
};

}  // namespace mcfs
