// The file I/O face of a card file system, shared by the card slots ("mc0:",
// "mc1:") and the virtual cards ("vmc0:", "vmc1:"). Status and folder entries
// carry the card's own attribute word in their mode and its own times.
#pragma once
#include <memory>

#include "platform/host/fileio/device.h"
#include "platform/host/mc/card.h"

namespace mcfs {

class CardDevice : public Device, public std::enable_shared_from_this<CardDevice> {
 public:
  int open(int unit, const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out) override;
  int dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) override;
  int getstat(int unit, const char* path, IoStat* st) override;
  int chstat(int unit, const char* path, const IoStat* st, unsigned mask) override;
  int mkdir(int unit, const char* path, int mode) override;
  int rmdir(int unit, const char* path) override;
  int remove(int unit, const char* path) override;
  int rename(int unit, const char* from, const char* to) override;

  // The card in a unit, or null with *error set (no card, unformatted, not mounted).
  virtual std::shared_ptr<Card> cardFor(int unit, int* error) = 0;
  // True while that card is still the one in the unit.
  bool current(int unit, const std::shared_ptr<Card>& card);
};

// An entry's status as the card reports it.
void entryToStat(const Entry& e, IoStat* st);

}  // namespace mcfs
