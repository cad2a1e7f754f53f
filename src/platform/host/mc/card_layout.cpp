#include "platform/host/mc/card_layout.h"

#include <ctime>

namespace mcfs {

bool parseSuperblock(const uint8_t* p, Superblock* sb) {
  if (std::memcmp(p, kMagic, kMagicLen) != 0) return false;
  sb->pageLen = getU16(p + 0x28);
  sb->pagesPerCluster = getU16(p + 0x2A);
  sb->pagesPerBlock = getU16(p + 0x2C);
  sb->clustersPerCard = getU32(p + 0x30);
  sb->allocOffset = getU32(p + 0x34);
  sb->allocEnd = getU32(p + 0x38);
  sb->rootCluster = getU32(p + 0x3C);
  sb->backupBlock1 = getU32(p + 0x40);
  sb->backupBlock2 = getU32(p + 0x44);
  for (int i = 0; i < 32; ++i) {
    sb->ifcList[i] = getU32(p + 0x50 + 4 * i);
    sb->badBlocks[i] = static_cast<int32_t>(getU32(p + 0xD0 + 4 * i));
  }
  sb->cardType = p[0x150];
  sb->cardFlags = p[0x151];
  return true;
}

void buildSuperblock(uint32_t clustersPerCard, uint8_t page[512]) {
  std::memset(page, 0, 512);
  uint32_t fatClusters = (clustersPerCard * 4 + kClusterSize - 1) / kClusterSize;
  uint32_t indirect = (fatClusters * 4 + kClusterSize - 1) / kClusterSize;
  uint32_t allocOffset = 8 + indirect + fatClusters;
  uint32_t blocks = clustersPerCard / kClustersPerBlock;
  std::memcpy(page, kMagic, kMagicLen);
  std::memcpy(page + 0x1C, "1.2.0.0", 7);
  putU16(page + 0x28, 512);
  putU16(page + 0x2A, kPagesPerCluster);
  putU16(page + 0x2C, kPagesPerBlock);
  putU16(page + 0x2E, 0xFF00);
  putU32(page + 0x30, clustersPerCard);
  putU32(page + 0x34, allocOffset);
  putU32(page + 0x38, (blocks - 2) * kClustersPerBlock - allocOffset);
  putU32(page + 0x3C, 0);
  putU32(page + 0x40, blocks - 1);
  putU32(page + 0x44, blocks - 2);
  for (uint32_t i = 0; i < indirect; ++i) putU32(page + 0x50 + 4 * i, 8 + i);
  for (int i = 0; i < 32; ++i) putU32(page + 0xD0 + 4 * i, 0xFFFFFFFF);
  page[0x150] = 2;
  page[0x151] = 0x2B;
}

void cardTimeNow(uint8_t out[8]) {
  time_t t = time(nullptr) + 9 * 3600;
  struct tm tm;
  gmtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  out[0] = 0;
  out[1] = static_cast<uint8_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  out[2] = static_cast<uint8_t>(tm.tm_min);
  out[3] = static_cast<uint8_t>(tm.tm_hour);
  out[4] = static_cast<uint8_t>(tm.tm_mday);
  out[5] = static_cast<uint8_t>(tm.tm_mon + 1);
  out[6] = static_cast<uint8_t>(year & 0xFF);
  out[7] = static_cast<uint8_t>(year >> 8);
}

}  // namespace mcfs
