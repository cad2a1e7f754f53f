// Host files held by a mount (a card image mounted as a virtual card): the
// devices that serve host folders refuse to remove, rename or write them while
// they are held, and a second mount of the same file is refused.
#pragma once
#include <cstdint>
#include <vector>

// A host file's identity: its file system and inode, so that two names of one
// file (a hard link) are the same file.
struct HostFileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const HostFileId&) const = default;
};

// The files held now (part of the host's state).
struct HeldFiles {
  std::vector<HostFileId> ids;
};

// The identity of an open host descriptor; false when it has none.
bool hostFileIdOf(int hostFd, HostFileId* out);

void holdHostFile(const HostFileId& id);
void releaseHostFile(const HostFileId& id);
bool hostFileHeld(const HostFileId& id);
bool anyHostFileHeld();
