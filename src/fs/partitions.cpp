/*
 * Keeps the four "pfsN:" mount points in step with the slot records in fsState(). Each mount or
 * unmount made here also updates the slot's device name, the most recent slot and the flag saying
 * "hdd0:__sysconf" sits on "pfs0:". attachPartition first reuses a slot that already holds the
 * device. Failing that, it takes a free slot, or empties one that is neither the most recent nor
 * holding a virtual card's image. The first-point functions handle "pfs0:" mounts outside the slot
 * scheme, detachAllMounts resets everything with the virtual cards first, and scanPartitions
 * refills the partition name list apart from the slots.
 */
#include "fs/partitions.h"

#include <cstdio>
#include <cstring>

#include "fs/fs_state.h"
#include "fs/paths.h"
#include "platform/fileio.h"

static void mountPointName(int slot, char out[8]) { std::snprintf(out, 8, "pfs%d:", slot); }

static int mountOnSlot(int slot, const char* blockDevice) {
  char point[8];
  mountPointName(slot, point);
  return fioMount(point, blockDevice, 0);
}

// Stores the device name, cut to 255 bytes by snprintf, and marks the slot most recent so that
// chooseSlot does not empty it on the next call.
static int recordMount(int slot, const char* blockDevice) {
  std::snprintf(fsState().pfsSlots[slot].mounted, sizeof fsState().pfsSlots[slot].mounted, "%s", blockDevice);
  fsState().pfsMostRecent = slot;
  return slot;
}

// The slot for a new mount: the first free one, else the first that is
// neither the most recent nor a virtual card's (emptied first); -1 when none.
static int chooseSlot() {
  for (int i = 0; i < kPfsSlots; i++)
    if (fsState().pfsSlots[i].mounted[0] == '\0') return i;
  for (int i = 0; i < kPfsSlots; i++) {
    if (i == fsState().pfsMostRecent || fsState().pfsSlots[i].holder != -1) continue;
    // The slot is returned even if this unmount fails; the mount that follows then fails too, and
    // attachPartition moves on to its fallback loop.
    detachPfsSlot(i);
    return i;
  }
  return -1;
}

int attachPartition(const char* blockDevice) {
  for (int i = 0; i < kPfsSlots; i++) {
    // A device that is already mounted is reused without remounting and only becomes the most
    // recent slot. For example, with "hdd0:+OPL" on slot 2, a second call returns 2 at once.
    if (fsState().pfsSlots[i].mounted[0] != '\0' && std::strcmp(fsState().pfsSlots[i].mounted, blockDevice) == 0) {
      fsState().pfsMostRecent = i;
      return i;
    }
  }
  const int chosen = chooseSlot();
  if (chosen >= 0 && mountOnSlot(chosen, blockDevice) >= 0) return recordMount(chosen, blockDevice);

  // The mount point may still be busy with something else: try the others
  // that may be given up, emptying each first.
  for (int i = 0; i < kPfsSlots; i++) {
    // Unlike chooseSlot, a failed unmount does not skip the slot here: the mount is still tried on
    // it.
    if (i == fsState().pfsMostRecent || fsState().pfsSlots[i].holder != -1) continue;
    char point[8];
    mountPointName(i, point);
    if (fioUmount(point) >= 0) {
      fsState().pfsSlots[i].mounted[0] = '\0';
      // Unmounting "pfs0:" also removes any "hdd0:__sysconf" mount there, so mountSysconf must not
      // rely on the flag afterwards.
      if (i == 0) fsState().sysconfOnFirstPoint = false;
    }
    if (mountOnSlot(i, blockDevice) >= 0) return recordMount(i, blockDevice);
  }
  return -1;
}

int attachPartitionPath(const char* path, const DirEntry* entry, char* pfsPath) {
  char partition[kPathBytes];
  if (splitPartitionPath(path, entry, partition, pfsPath) < 0) return -1;
  const int slot = attachPartition(partition);
  // Index 3 is the digit in the "pfs0:" that splitPartitionPath wrote. For example, slot 2 turns
  // "pfs0:/APPS/x.elf" into "pfs2:/APPS/x.elf".
  if (slot >= 0) pfsPath[3] = static_cast<char>('0' + slot);
  return slot;
}

int detachPfsSlot(int slot) {
  if (slot < 0 || slot >= kPfsSlots) return -1;
  char point[8];
  mountPointName(slot, point);
  const int result = fioUmount(point);
  if (result < 0) return result;
  fsState().pfsSlots[slot].mounted[0] = '\0';
  if (slot == 0) fsState().sysconfOnFirstPoint = false;
  // Clearing the recent mark lets chooseSlot give this slot up later.
  if (fsState().pfsMostRecent == slot) fsState().pfsMostRecent = -1;
  return result;
}

int releaseFirstPoint() {
  // The records are cleared even when the unmount fails, so afterwards they treat the point as
  // free.
  const int result = fioUmount("pfs0:");
  FsState& fs = fsState();
  fs.pfsSlots[0].mounted[0] = '\0';
  if (fs.pfsMostRecent == 0) fs.pfsMostRecent = -1;
  fs.sysconfOnFirstPoint = false;
  return result;
}

int mountOnFirstPoint(const char* blockDevice, int mode, bool asSlot) {
  releaseFirstPoint();
  const int result = fioMount("pfs0:", blockDevice, mode);
  // Without asSlot, the slot 0 record stays empty, so chooseSlot treats slot 0 as free.
  if (result >= 0 && asSlot)
    std::snprintf(fsState().pfsSlots[0].mounted, sizeof fsState().pfsSlots[0].mounted, "%s", blockDevice);
  return result;
}

bool mountSysconf() {
  const int result = fioMount("pfs0:", "hdd0:__sysconf", 0);
  if (result >= 0) fsState().sysconfOnFirstPoint = true;
  // FIO_EBUSY counts as found only when the flag shows that an earlier call put "hdd0:__sysconf"
  // there; a point held by another partition gives false.
  return result >= 0 || (result == FIO_EBUSY && fsState().sysconfOnFirstPoint);
}

void detachAllMounts() {
  for (int unit = 0; unit < 2; unit++) {
    if (!fsState().vmcUnits[unit].mounted) continue;
    char device[8];
    std::snprintf(device, sizeof device, "vmc%d:", unit);
    fioUmount(device);
    fsState().vmcUnits[unit] = {0, -1};
  }
  for (int i = 0; i < kPfsSlots; i++) {
    if (fsState().pfsSlots[i].mounted[0] != '\0') detachPfsSlot(i);
    // Holders are reset on every slot, including empty ones and ones whose unmount failed.
    fsState().pfsSlots[i].holder = -1;
  }
  fsState().pfsMostRecent = -1;
}

void scanPartitions() {
  fsState().partitionCount = 0;
  const int fd = fioDopen("hdd0:");
  if (fd < 0) return;
  IoDirent entry;
  while (fsState().partitionCount < kMaxPartitions && fioDread(fd, &entry) > 0) {
    // The attr and mode test keeps only the entries the list wants; each name is cut to 255 bytes.
    if (entry.stat.attr != 0 || entry.stat.mode != 0x0100) continue;
    std::snprintf(fsState().partitionNames[fsState().partitionCount], 256, "%s", entry.name);
    fsState().partitionCount++;
  }
  fioDclose(fd);
}
