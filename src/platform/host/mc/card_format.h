// Formatting a blank card image as the console does: unused pages erased (0xFF
// data and spare), superblock, indirect FAT, FAT and the root folder programmed.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host/mc/card_layout.h"
#include "platform/host/mc/image_store.h"

namespace mcfs {

// Writes a whole formatted image (8,650,752 bytes for an 8 MB card with ECC) to
// the store from offset 0. clustersPerCard: 8192, 16384, 32768 or 65536.
int formatImage(ImageStore& store, bool ecc, uint32_t clustersPerCard = kClusters8MB,
                TimeFn now = cardTimeNow);

// Creates a new host file holding a formatted card; fails when the file exists.
int createCardFile(const std::string& hostPath, bool ecc, uint32_t clustersPerCard = kClusters8MB,
                   TimeFn now = cardTimeNow);

}  // namespace mcfs
