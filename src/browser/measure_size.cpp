// The Get Size command: bytes of files and folders.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "browser/browser_state.h"
#include "browser/entry_ops.h"
#include "browser/entry_path.h"
#include "browser/folder_walk.h"
#include "core/language.h"
#include "fs/listing.h"
#include "fs/paths.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"
#include "ui/screen.h"

namespace {

// A path that cannot be built or a failed stat counts as 0 bytes. The size joins the stat's high
// and low 32-bit halves.
uint64_t fileSize(const char* directory, const DirEntry& entry) {
  char path[kPathBytes];
  if (entryDevicePath(directory, entry, false, path) < 0) return 0;
  IoStat stat{};
  if (fioGetstat(path, &stat) < 0) return 0;
  return uint64_t(stat.hisize) << 32 | stat.size;
}

// Recursion stops at kMaxFolderDepth, counting deeper levels as 0. Files are summed during the
// listing, and sub-folders are measured only after listFolderOnce returns and its buffer is freed.
// A failed listing is ignored, and whatever was summed before the failure stands.
uint64_t folderSize(const char* directory, const DirEntry& folder, int depth) {
  if (depth >= kMaxFolderDepth) return 0;
  char inside[kPathBytes];
  if (!joinPath(inside, directory, folder.name, "/")) return 0;
  uint64_t total = 0;
  std::vector<DirEntry> folders;
  // The callback always returns true, so no file stops the listing.
  listFolderOnce(inside, [&](const DirEntry& file) { return total += fileSize(inside, file), true; }, &folders);
  for (const DirEntry& f : folders) total += folderSize(inside, f, depth + 1);
  return total;
}

}  // namespace

uint64_t measureSize(const char* directory, const DirEntry& entry) {
  return isFolder(entry) ? folderSize(directory, entry, 0) : fileSize(directory, entry);
}

namespace {

// Waits before and after mcGetInfo and returns the card type, or 0 when the query fails.
int cardType(const char* directory) {
  int type = 0, free = 0, format = 0;
  cardWait();
  if (mcGetInfo(cardPort(directory), 0, &type, &free, &format) < 0) return 0;
  cardWait();
  return type;
}

}  // namespace

void showSize(char* status, const char* directory, const DirEntry* entries, const uint8_t* marks, int count,
              int cursor) {
  statusShow(lang(172));
  int marked = 0;
  // marks may be null; marked then stays 0 and only the entry under the cursor is measured.
  for (int i = 0; marks && i < count; ++i) marked += marks[i] ? 1 : 0;
  uint64_t total = 0;
  const DirEntry* last = nullptr;
  for (int i = 0; i < count; ++i) {
    const bool chosen = marked > 0 ? marks[i] != 0 : i == cursor;
    if (!chosen) continue;
    total += measureSize(directory, entries[i]);
    last = &entries[i];
  }
  dbgPrintf("size result = %" PRIu64 "\r\n", total);
  int n;
  // Above 0xFFFFF the total is shown in MB, from 1024 in KB, and otherwise in bytes. For example,
  // 1536 gives 1.5KB and 2097152 gives 2.0MB.
  if (total > 0xFFFFF)
    n = std::snprintf(status, kStatusTextSize, "%s = %.1fMB", lang(231), double(total) / 1024 / 1024);
  else if (total >= 1024)
    n = std::snprintf(status, kStatusTextSize, "%s = %.1fKB", lang(231), double(total) / 1024);
  else
    n = std::snprintf(status, kStatusTextSize, "%s = %" PRIu64 "B", lang(231), total);
  // Entry details follow only when at most one entry was marked; last is then the entry that was
  // measured.
  if (marked > 1 || last == nullptr) return;
  const McTable& t = last->mcTable;
  // Bytes 6 and 7 of modified form a little-endian 16-bit number printed first, then bytes 5 down
  // to 1 follow in that order.
  n += std::snprintf(status + n, size_t(kStatusTextSize - n), " m=%04X %04d.%02d.%02d %02d:%02d:%02d", t.attr,
                     t.modified[6] | t.modified[7] << 8, t.modified[5], t.modified[4], t.modified[3], t.modified[2],
                     t.modified[1]);
  if (hasPrefix(directory, "mc"))
    n += std::snprintf(status + n, size_t(kStatusTextSize - n), " %s=%d", lang(175), cardType(directory));
  char listed[32];
  // This is the size in the entry's own table, with its halves joined, shown next to the measured
  // total.
  std::snprintf(listed, sizeof listed, "%" PRIu64, uint64_t(t.sizeHigh) << 32 | t.size);
  std::snprintf(status + n, size_t(kStatusTextSize - n), " mcTsz=%s", listed);
}
