// The console's hard disk on the host: hdd0.img and, beside it, hdd0.pfs/
// holding one folder of files per PFS partition. Shared by the "hdd0:" and
// "pfsN:" devices and the hard-disk service; every change to a partition keeps
// the image and the folders in step.
#pragma once
#include <map>
#include <string>

#include "platform/host/fileio/confine.h"
#include "platform/host/hdd/image.h"

struct HddHost {
  std::string imagePath;   // <root>/hdd0.img
  std::string pfsFolder;   // <root>/hdd0.pfs
  std::map<uint32_t, int> openPartitions;  // main start -> descriptors open on it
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
// The folder holding a PFS partition's files (a descriptor), or negative.
int hddOpenPfsFolder(const std::string& id, HostFd* folder);
// Usable bytes of a partition: the main less its 4 MB head, each sub less its header.
int64_t hddUsableBytes(const ApaDisk& disk, int mainIndex);

// Told to the partition mounts (pfs_device.cpp) when a partition goes or changes name.
void pfsPartitionRenamed(const std::string& oldId, const std::string& newId);
void pfsPartitionRemoved(const std::string& id);
void pfsAllRemoved();
