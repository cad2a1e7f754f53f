// What the lower layers ask of the layers above them, which they may not
// include: the screen's status row, a whole file at a user path and the
// network address file. The program's entry connects them once, before it
// starts anything (connectLayers); a test program does the same.
#pragma once
#include <cstdint>
#include <vector>

struct CoreHooks {
  // Shows text on the status row of the screen.
  void (*notice)(const char* text) = nullptr;
  // The whole file at a user path ("mass:", "hdd0:/PART/...", "cdfs:", "VRW:/"
  // and the plain devices); empty when it is missing, empty or unreadable.
  std::vector<uint8_t> (*readFile)(const char* path) = nullptr;
  // Reads the network address file into the network argument block.
  void (*loadNetConfig)() = nullptr;
};

extern CoreHooks coreHooks;

// Asks the screen to show text on its status row (nothing while no screen is connected).
void showNotice(const char* text);
