// The card slots' device "mc": mc0: and mc1:, brought up by the MCMAN driver.
#include "platform/host/mc/card_device.h"
#include "platform/host/mc/card_slots.h"
#include "platform/host/mc/mc_devices.h"

namespace mcfs {
namespace {

class SlotDevice final : public CardDevice {
 public:
  std::shared_ptr<Card> cardFor(int unit, int* error) override {
    if (unit != 0 && unit != 1) {
      *error = FIO_ENODEV;
      return nullptr;
    }
    std::shared_ptr<Card> card;
    SlotState state = cardSlotRefresh(unit, &card);
    if (state == SlotState::Empty) *error = FIO_ENODEV;
    else if (state == SlotState::Unformatted) *error = FIO_EIO;
    return card;
  }
};

}  // namespace

std::shared_ptr<Device> makeSlotDevice() { return std::make_shared<SlotDevice>(); }

}  // namespace mcfs
