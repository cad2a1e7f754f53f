// Consistency check of a card's file system, read straight from the image
// without mounting it: every chain reached once from the root, no cluster in two
// chains, no chain through free or bad clusters, folder lengths and file sizes
// matching their chains, "." and ".." in place, no allocated cluster outside
// every chain. Damaged images (loops in chains or folders included) give a list
// of faults and never hang: each cluster is visited at most once and folders are
// walked from a queue, not by recursion.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/mc/card_image.h"

namespace mcfs {

struct CardCheck {
  std::vector<std::string> faults;  // empty when the file system is sound
  uint32_t folders = 0;             // the root included
  uint32_t files = 0;
  uint32_t usedClusters = 0;        // clusters owned by a chain
  uint32_t freeClusters = 0;        // free clusters below the allocation limit
  bool ok() const { return faults.empty(); }
  // The faults, one per line.
  std::string text() const;
};

// Checks the card in image (nothing is written).
CardCheck checkCard(CardImage& image);
// Opens the image file at hostPath read-only and checks it.
CardCheck checkCardFile(const std::string& hostPath);

}  // namespace mcfs
