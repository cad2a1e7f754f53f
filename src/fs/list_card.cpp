// Memory cards ("mc0:", "mc1:") through the card library's directory table.
#include <cstdio>
#include <cstring>
#include <memory>

#include "fs/folder_reader.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "platform/mcserv.h"

int listMemoryCard(const char* path, DirEntry* entries) {
  // path[2] is the port digit of "mc0:" or "mc1:". Any other digit, or a path shorter than 4
  // characters, lists nothing.
  const int port = path[2] - '0';
  if (port < 0 || port > 1 || std::strlen(path) < 4) return 0;
  int cmd = 0, result = 0;
  // Any pending card operation is waited on before the type is asked for. If the info call fails,
  // type stays MC_TYPE_NONE and times are marked invalid.
  mcSync(MC_WAIT, &cmd, &result);
  int type = MC_TYPE_NONE;
  if (mcGetInfo(port, 0, &type, nullptr, nullptr) >= 0) mcSync(MC_WAIT, &cmd, &result);
  fsState().listingSizesValid = true;
  fsState().listingTimesValid = type == MC_TYPE_PS2;

  char pattern[1100];
  std::snprintf(pattern, sizeof pattern, "%s*", path + 4);
  auto table = std::make_unique<McTable[]>(kMaxDeviceEntries);
  if (mcGetDir(port, 0, pattern, 0, kMaxDeviceEntries, table.get()) < 0) return 0;
  int records = 0;
  // mcSync's result is the record count. A failure or a negative count lists nothing, and a count
  // larger than the table is capped.
  if (mcSync(MC_WAIT, &cmd, &records) < 0 || records < 0) return 0;
  if (records > kMaxDeviceEntries) records = kMaxDeviceEntries;

  int count = 0;
  for (int i = 0; i < records; i++) {
    const McTable& record = table[i];
    char name[33];
    std::memcpy(name, record.entryName, 32);
    name[32] = '\0';
    if ((record.attr & kAttrFolder) && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0))
      continue;
    DirEntry& e = entries[count++];
    makeEntry(e, name, record.attr);
    // The whole card record replaces the zeroed table, so the entry keeps the card's own table,
    // attribute word included.
    e.mcTable = record;
  }
  return count;
}
