// Hard-disk partitions on the four mount points "pfs0:" .. "pfs3:", the
// virtual memory cards whose images may live there, and the partition list.
// The slots, the virtual cards and the list are the file layer's part of the
// program's state (fs/fs_state.h), whose one owner of the mount points this is.
#pragma once
#include <cstdint>

struct DirEntry;

constexpr int kPfsSlots = 4;
constexpr int kMaxPartitions = 500;

struct PfsSlot {
  char mounted[256];  // block device mounted there ("hdd0:__sysconf"), "" when free
  int32_t holder;     // virtual card (0 or 1) whose image lives here, -1 when none
};

struct VmcUnit {
  int32_t mounted;    // 0/1
  int32_t imageSlot;  // the PfsSlot holding its image file, -1 when not on a partition
};

// Mounts "hdd0:NAME" (or finds it mounted) and returns its slot 0..3, or -1.
int attachPartition(const char* blockDevice);
// Splits "hdd0:/PART/rest" as splitPartitionPath does (with entry's name
// appended when given) and mounts PART: pfsPath (kPathBytes) becomes
// "pfsN:/rest" on its slot. The slot 0..3, or -1 when the path names no
// partition or the mount fails.
int attachPartitionPath(const char* path, const DirEntry* entry, char* pfsPath);
// Unmounts the slot's mount point and clears the slot; the result is the unmount's.
int detachPfsSlot(int slot);
// The first mount point "pfs0:" also takes partitions outside the slots: the
// configuration's ("hdd0:__sysconf" for "VRW:/", the boot partition), the
// system partition before the system menu starts, and the partitions the
// partition manager measures or grows. These go through here, so that the
// slots and the "VRW:/" search know what holds the mount point.
// Lets go of "pfs0:" whatever holds it; the unmount's result.
int releaseFirstPoint();
// releaseFirstPoint, then mounts blockDevice there (mode 0 read-write, 1 read
// only); as slot 0 when asSlot (released with the slots), else outside them.
// The mount's result.
int mountOnFirstPoint(const char* blockDevice, int mode, bool asSlot);
// "hdd0:__sysconf" on "pfs0:" for a "VRW:/" path: mounted now, or found there
// from an earlier mount of this kind. False when it is not there.
bool mountSysconf();
// Unmounts the virtual cards and every partition; holders and the recent slot reset.
void detachAllMounts();
// Reads the partition list from "hdd0:" (PFS main partitions only, at most 500).
void scanPartitions();
