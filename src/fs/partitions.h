// Hard-disk partitions on the four mount points "pfs0:" .. "pfs3:", the
// virtual memory cards whose images may live there, and the partition list.
#pragma once
#include <cstdint>

struct DirEntry;

constexpr int kPfsSlots = 4;
constexpr int kMaxPartitions = 500;

struct PfsSlot {
  char mounted[256];  // block device mounted there ("hdd0:__sysconf"), "" when free
  int32_t holder;     // virtual card (0 or 1) whose image lives here, -1 when none
};

extern PfsSlot pfsSlots[kPfsSlots];
extern int32_t pfsMostRecent;  // the most recently used slot, -1 when none

struct VmcUnit {
  int32_t mounted;    // 0/1
  int32_t imageSlot;  // the PfsSlot holding its image file, -1 when not on a partition
};
extern VmcUnit vmcUnits[2];

// The PFS main partitions of "hdd0:" in disk order; a count of 0 means "not read yet".
extern char partitionNames[kMaxPartitions][256];
extern int partitionCount;

// Mounts "hdd0:NAME" (or finds it mounted) and returns its slot 0..3, or -1.
int attachPartition(const char* blockDevice);
// Splits "hdd0:/PART/rest" as splitPartitionPath does (with entry's name
// appended when given) and mounts PART: pfsPath (kPathBytes) becomes
// "pfsN:/rest" on its slot. The slot 0..3, or -1 when the path names no
// partition or the mount fails.
int attachPartitionPath(const char* path, const DirEntry* entry, char* pfsPath);
// Unmounts the slot's mount point and clears the slot; the result is the unmount's.
int detachPfsSlot(int slot);
// Unmounts the virtual cards and every partition; holders and the recent slot reset.
void detachAllMounts();
// Reads the partition list from "hdd0:" (PFS main partitions only, at most 500).
void scanPartitions();
