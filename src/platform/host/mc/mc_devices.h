// The devices of the card drivers and their registration.
#pragma once
#include <memory>
#include <string>

#include "platform/host/fileio/device.h"

namespace mcfs {

// Device controls of the virtual cards.
enum : int { VMC_DEVCTL_FLUSH = 0x564D4301, VMC_DEVCTL_FREE = 0x564D4302 };

// "mc": the card slots of the console root.
std::shared_ptr<Device> makeSlotDevice();
// "vmc": card images mounted from other devices.
std::shared_ptr<Device> makeVirtualCardDevice();

// Mounts a card image host file on the first free virtual card unit (loading
// the virtual cards' driver when it is not running): the unit, or a negative error.
int mountVirtualCardHostFile(const std::string& hostPath);

// The virtual cards' mounts as one text ("<unit><flag><path>" a line) and back.
std::string saveVirtualCardMounts();
void restoreVirtualCardMounts(const std::string& text);

}  // namespace mcfs
