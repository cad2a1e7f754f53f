#include "fs/partitions.h"

#include <cstdio>
#include <cstring>

#include "fs/paths.h"
#include "platform/fileio.h"

PfsSlot pfsSlots[kPfsSlots] = {{"", -1}, {"", -1}, {"", -1}, {"", -1}};
int32_t pfsMostRecent = -1;
VmcUnit vmcUnits[2] = {{0, -1}, {0, -1}};
char partitionNames[kMaxPartitions][256];
int partitionCount = 0;

static void mountPointName(int slot, char out[8]) { std::snprintf(out, 8, "pfs%d:", slot); }

static int mountOnSlot(int slot, const char* blockDevice) {
  char point[8];
  mountPointName(slot, point);
  return fioMount(point, blockDevice, 0);
}

static int recordMount(int slot, const char* blockDevice) {
  std::snprintf(pfsSlots[slot].mounted, sizeof pfsSlots[slot].mounted, "%s", blockDevice);
  pfsMostRecent = slot;
  return slot;
}

// The slot for a new mount: the first free one, else the first that is
// neither the most recent nor a virtual card's (emptied first); -1 when none.
static int chooseSlot() {
  for (int i = 0; i < kPfsSlots; i++)
    if (pfsSlots[i].mounted[0] == '\0') return i;
  for (int i = 0; i < kPfsSlots; i++) {
    if (i == pfsMostRecent || pfsSlots[i].holder != -1) continue;
    detachPfsSlot(i);
    return i;
  }
  return -1;
}

int attachPartition(const char* blockDevice) {
  for (int i = 0; i < kPfsSlots; i++) {
    if (pfsSlots[i].mounted[0] != '\0' && std::strcmp(pfsSlots[i].mounted, blockDevice) == 0) {
      pfsMostRecent = i;
      return i;
    }
  }
  const int chosen = chooseSlot();
  if (chosen >= 0 && mountOnSlot(chosen, blockDevice) >= 0) return recordMount(chosen, blockDevice);

  // The mount point may still be busy with something else: try the others
  // that may be given up, emptying each first.
  for (int i = 0; i < kPfsSlots; i++) {
    if (i == pfsMostRecent || pfsSlots[i].holder != -1) continue;
    char point[8];
    mountPointName(i, point);
    if (fioUmount(point) >= 0) pfsSlots[i].mounted[0] = '\0';
    if (mountOnSlot(i, blockDevice) >= 0) return recordMount(i, blockDevice);
  }
  return -1;
}

int attachPartitionPath(const char* path, const DirEntry* entry, char* pfsPath) {
  char partition[kPathBytes];
  if (splitPartitionPath(path, entry, partition, pfsPath) < 0) return -1;
  const int slot = attachPartition(partition);
  if (slot >= 0) pfsPath[3] = static_cast<char>('0' + slot);
  return slot;
}

int detachPfsSlot(int slot) {
  if (slot < 0 || slot >= kPfsSlots) return -1;
  char point[8];
  mountPointName(slot, point);
  const int result = fioUmount(point);
  if (result < 0) return result;
  pfsSlots[slot].mounted[0] = '\0';
  if (pfsMostRecent == slot) pfsMostRecent = -1;
  return result;
}

void detachAllMounts() {
  for (int unit = 0; unit < 2; unit++) {
    if (!vmcUnits[unit].mounted) continue;
    char device[8];
    std::snprintf(device, sizeof device, "vmc%d:", unit);
    fioUmount(device);
    vmcUnits[unit] = {0, -1};
  }
  for (int i = 0; i < kPfsSlots; i++) {
    if (pfsSlots[i].mounted[0] != '\0') detachPfsSlot(i);
    pfsSlots[i].holder = -1;
  }
  pfsMostRecent = -1;
}

void scanPartitions() {
  partitionCount = 0;
  const int fd = fioDopen("hdd0:");
  if (fd < 0) return;
  IoDirent entry;
  while (partitionCount < kMaxPartitions && fioDread(fd, &entry) > 0) {
    if (entry.stat.attr != 0 || entry.stat.mode != 0x0100) continue;
    std::snprintf(partitionNames[partitionCount], 256, "%s", entry.name);
    partitionCount++;
  }
  fioDclose(fd);
}
