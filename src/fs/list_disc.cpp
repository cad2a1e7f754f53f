// The disc ("cdfs:") through the disc file system's folder service.
#include <cstring>
#include <memory>

#include "core/modules.h"
#include "fs/disc_access.h"
#include "fs/folder_reader.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "platform/cdvd.h"

namespace {

constexpr int kAskedRecords = 2048;
// Up to 2048 records are requested, but only kMaxDeviceEntries + 1 are kept; that is the one extra
// entry the disc lister may write.
constexpr int kKeptRecords = kMaxDeviceEntries + 1;

}  // namespace

int listDisc(const char* path, DirEntry* entries) {
  loadCdvdModules();
  if (!discReadable()) return 0;
  cdfsFlushCache();
  auto records = std::make_unique<CdfsDirEntry[]>(kAskedRecords);
  // path + 5 skips "cdfs:", so "cdfs:/DATA" asks for "/DATA".
  int got = cdfsGetDir(path + 5, nullptr, CDFS_GET_FILES_AND_DIRS, records.get(), kAskedRecords);
  if (got <= 0) return 0;
  if (got > kKeptRecords) got = kKeptRecords;

  int count = 0;
  for (int i = 0; i < got; i++) {
    CdfsDirEntry& r = records[i];
    // Terminating at the last byte keeps the string functions within each record's name.
    r.name[sizeof r.name - 1] = '\0';
    const bool folder = (r.properties & CDFS_PROP_DIR) != 0;
    if (folder && (std::strcmp(r.name, ".") == 0 || std::strcmp(r.name, "..") == 0)) continue;
    DirEntry& e = entries[count++];
    // Disc entries get the fixed plain attribute words. Only files carry a size and times stay
    // zero, so only sizes are marked valid.
    makeEntry(e, r.name, folder ? kAttrPlainFolder : kAttrPlainFile);
    if (!folder) e.mcTable.size = r.size;
  }
  fsState().listingSizesValid = true;
  return count;
}
