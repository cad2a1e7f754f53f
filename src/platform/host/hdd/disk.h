// The console's hard disk on the host: hdd0.img, holding the APA partitions
// and the PFS file systems inside them. Shared by the "hdd0:" and "pfsN:"
// devices and the hard-disk service.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/host/fileio/confine.h"
#include "platform/host/hdd/image.h"

class PfsDevice;

// The disk's part of the host's state.
struct HddHost {
  std::string imagePath;   // <root>/hdd0.img
  std::map<uint32_t, int> openPartitions;  // main start -> descriptors open on it
  std::weak_ptr<PfsDevice> pfs;            // the device the PS2FS driver registered last
};

HddHost& hddHost();
void hddHostSetRoot(const std::string& root);

// Opens and reads the disk: NoDisk (no image), Unformatted or Formatted.
ApaState hddLoad(ApaImage* image, ApaDisk* disk);
// Opens a formatted disk; negative (-19 no disk, -5 unformatted) otherwise.
int hddLoadFormatted(ApaImage* image, ApaDisk* disk);

int hddCreate(const std::string& id, uint32_t sizeMb, uint16_t type, bool withFileSystem);
int hddRemove(const std::string& id);
int hddRename(const std::string& oldId, const std::string& newId);
int hddExpand(const std::string& id, uint32_t extraMb);
int hddFormatDisk();
// Lays a new, empty PFS file system into the partition named id.
int hddMakePfs(const std::string& id);

// The partition mounts (pfs_device.cpp): told of a new name; asked whether a
// partition (by its start) or any partition is mounted.
void pfsPartitionRenamed(const std::string& oldId, const std::string& newId);
bool pfsPartitionMounted(uint32_t start);
bool pfsAnyMounted();
