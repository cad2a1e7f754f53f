/*
 * Decodes the superblock fields from page 0, builds a fresh superblock for a given card size, and
 * supplies the current time in card format. buildSuperblock derives the FAT size, the start of the
 * allocatable area and the backup blocks from the cluster count, and lays them out at the same
 * offsets parseSuperblock reads.
 */
#include "platform/host/mc/card_layout.h"

#include <ctime>

#include "platform/host/system/console_time.h"

namespace mcfs {

bool parseSuperblock(const uint8_t* p, Superblock* sb) {
  // The magic is the only thing checked here. Field values are taken as they stand.
  if (std::memcmp(p, kMagic, kMagicLen) != 0) return false;
  sb->pageLen = getLe16(p + 0x28);
  sb->pagesPerCluster = getLe16(p + 0x2A);
  sb->pagesPerBlock = getLe16(p + 0x2C);
  sb->clustersPerCard = getLe32(p + 0x30);
  sb->allocOffset = getLe32(p + 0x34);
  sb->allocEnd = getLe32(p + 0x38);
  sb->rootCluster = getLe32(p + 0x3C);
  sb->backupBlock1 = getLe32(p + 0x40);
  sb->backupBlock2 = getLe32(p + 0x44);
  for (int i = 0; i < 32; ++i) {
    sb->ifcList[i] = getLe32(p + 0x50 + 4 * i);
    sb->badBlocks[i] = static_cast<int32_t>(getLe32(p + 0xD0 + 4 * i));
  }
  sb->cardType = p[0x150];
  sb->cardFlags = p[0x151];
  return true;
}

void buildSuperblock(uint32_t clustersPerCard, uint8_t page[512]) {
  std::memset(page, 0, 512);
  // For 8192 clusters: fatClusters 32, indirect 1, allocOffset 41 and blocks 1024. That gives
  // allocEnd (1024 - 2) * 8 - 41 = 8135, with the backup blocks being the last two blocks, 1023
  // and 1022.
  uint32_t fatClusters = (clustersPerCard * 4 + kClusterSize - 1) / kClusterSize;
  uint32_t indirect = (fatClusters * 4 + kClusterSize - 1) / kClusterSize;
  uint32_t allocOffset = 8 + indirect + fatClusters;
  uint32_t blocks = clustersPerCard / kClustersPerBlock;
  std::memcpy(page, kMagic, kMagicLen);
  std::memcpy(page + 0x1C, "1.2.0.0", 7);
  putLe16(page + 0x28, 512);
  putLe16(page + 0x2A, kPagesPerCluster);
  putLe16(page + 0x2C, kPagesPerBlock);
  putLe16(page + 0x2E, 0xFF00);
  putLe32(page + 0x30, clustersPerCard);
  putLe32(page + 0x34, allocOffset);
  putLe32(page + 0x38, (blocks - 2) * kClustersPerBlock - allocOffset);
  putLe32(page + 0x3C, 0);
  putLe32(page + 0x40, blocks - 1);
  putLe32(page + 0x44, blocks - 2);
  for (uint32_t i = 0; i < indirect; ++i) putLe32(page + 0x50 + 4 * i, 8 + i);
  // 0xFFFFFFFF reads back as -1 through the int32_t badBlocks field, meaning no bad block in that
  // entry.
  for (int i = 0; i < 32; ++i) putLe32(page + 0xD0 + 4 * i, 0xFFFFFFFF);
  page[0x150] = 2;
  page[0x151] = 0x2B;
}

void cardTimeNow(uint8_t out[8]) {
  consoleTimeJapan(static_cast<int64_t>(time(nullptr)), out);
}

}  // namespace mcfs
