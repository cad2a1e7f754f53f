/*
 * Keeps the held host files as device and inode pairs in the host's state, where every lookup is a
 * linear scan of that vector.
 */
#include "platform/host/fileio/held_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/host/system/host_state.h"

namespace {

std::vector<HostFileId>& held() { return hostState().heldFiles.ids; }

}  // namespace

bool hostFileIdOf(int hostFd, HostFileId* out) {
  struct stat st;
  if (::fstat(hostFd, &st) != 0) return false;
  *out = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return true;
}

void holdHostFile(const HostFileId& id) { held().push_back(id); }

// Only the first match is erased, so an identity held twice stays held until it is released twice.
void releaseHostFile(const HostFileId& id) {
  auto& files = held();
  auto it = std::find(files.begin(), files.end(), id);
  if (it != files.end()) files.erase(it);
}

bool hostFileHeld(const HostFileId& id) {
  const auto& files = held();
  return std::find(files.begin(), files.end(), id) != files.end();
}

bool anyHostFileHeld() { return !held().empty(); }
