// The descriptor table shared by the file I/O service's calls.
#pragma once
#include <memory>

#include "platform/host/fileio/device.h"

int addDescriptor(std::unique_ptr<DeviceFile> file);
DeviceFile* findDescriptor(int fd);
int closeDescriptor(int fd);
void closeAllDescriptors();

// The host file behind a descriptor; false when it has none.
bool descriptorHostFile(int fd, struct HostFileId* out);
