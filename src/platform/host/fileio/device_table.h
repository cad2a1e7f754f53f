// The descriptor table shared by the file I/O service's calls.
#pragma once
#include <map>
#include <memory>

#include "platform/host/fileio/device.h"

// The open descriptors and their files (part of the host's state).
struct DescriptorTable {
  std::map<int, std::unique_ptr<DeviceFile>> files;
};

int addDescriptor(std::unique_ptr<DeviceFile> file);
DeviceFile* findDescriptor(int fd);
int closeDescriptor(int fd);
void closeAllDescriptors();

// The host file behind a descriptor; false when it has none.
bool descriptorHostFile(int fd, struct HostFileId* out);
