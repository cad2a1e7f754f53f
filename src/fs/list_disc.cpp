// The disc ("cdfs:") through the disc file system's folder service.
#include <cstring>
#include <memory>

#include "fs/disc_access.h"
#include "fs/folder_reader.h"
#include "fs/listing.h"
#include "launch/disc.h"
#include "launch/modules.h"
#include "platform/cdvd.h"
#include "platform/clock.h"

namespace {

constexpr int kAskedRecords = 2048;
constexpr int kKeptRecords = kMaxDeviceEntries + 1;
constexpr int kReadyPolls = 50;                // 50 polls, 10 ms apart: the 500 ms wait
constexpr uint64_t kReadyPollMicros = 10000;

// Waits up to 500 ms for a disc to settle; false when there is none or it is
// not one of the PlayStation CD and DVD types.
bool discReadable() {
  for (int poll = 0; cdDiskReady(1) < CDVD_READY && poll < kReadyPolls; poll++) {
    if (cdGetDiskType() == CDVD_TYPE_NODISC) return false;
    platformWaitMicros(kReadyPollMicros);
  }
  const int type = cdGetDiskType();
  if (type == CDVD_TYPE_NODISC) return false;
  if (type < CDVD_TYPE_PS1CD || type > CDVD_TYPE_PS2DVD) {
    pollDiscType();
    return false;
  }
  return true;
}

}  // namespace

void prepareDiscAccess() {
  loadCdvdModules();
  cdfsFlushCache();
  cdfsDiskReady(0);
}

int listDisc(const char* path, DirEntry* entries) {
  loadCdvdModules();
  if (!discReadable()) return 0;
  cdfsFlushCache();
  auto records = std::make_unique<CdfsDirEntry[]>(kAskedRecords);
  int got = cdfsGetDir(path + 5, nullptr, CDFS_GET_FILES_AND_DIRS, records.get(), kAskedRecords);
  if (got <= 0) return 0;
  if (got > kKeptRecords) got = kKeptRecords;

  int count = 0;
  for (int i = 0; i < got; i++) {
    CdfsDirEntry& r = records[i];
    r.name[sizeof r.name - 1] = '\0';
    const bool folder = (r.properties & CDFS_PROP_DIR) != 0;
    if (folder && (std::strcmp(r.name, ".") == 0 || std::strcmp(r.name, "..") == 0)) continue;
    DirEntry& e = entries[count++];
    makeEntry(e, r.name, folder ? kAttrPlainFolder : kAttrPlainFile);
    if (!folder) e.mcTable.size = r.size;
  }
  listingSizesValid = true;
  return count;
}
