// Reading the disk's state and its partition table.
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "fs/fs_state.h"
#include "fs/partitions.h"
#include "hdd/hdd_manager.h"
#include "hdd/hdd_part.h"
#include "platform/fileio.h"
#include "platform/hdd.h"
#include "ui/screen.h"

namespace {

// Sector counts are divided by this to give MB, dropping any remainder: 4096 sectors give 2 MB,
// and 3000 give 1.
constexpr int kSectorsPerMb = 2048;

// Any listing mode other than the three known types becomes an inaccessible entry.
int kindOf(uint32_t partitionType) {
  switch (partitionType) {
    case HDD_TYPE_PFS: return HDD_KIND_PFS;
    case HDD_TYPE_HDL: return HDD_KIND_GAME;
    case HDD_TYPE_MBR: return HDD_KIND_SYSTEM;
    default: return HDD_KIND_INACCESSIBLE;
  }
}

int findByName(const HddState& st, const char* name) {
  for (int i = 0; i < st.count; ++i)
    if (std::strcmp(st.table[i].name, name) == 0) return i;
  return -1;
}

// Sizes of the open partition's pieces and its file system's free space; the
// partition is left mounted on "pfs0:" (a slot of the file layer, so that
// leaving or the action menu releases it).
void readPfsFigures(HddPartition& p) {
  char device[kHddNameSize + 8];
  std::snprintf(device, sizeof device, "hdd0:%s", p.name);
  const int fd = fioOpen(device, FIO_O_RDONLY);
  if (fd < 0) {
    p.type = HDD_KIND_INACCESSIBLE;
    return;
  }
  // The loop asks for indexes 0 through subs inclusive and adds each positive answer as MB.
  // Answers of zero or less add nothing, and a negative subs runs no pass, leaving the raw size at
  // 0.
  const int subs = fioIoctl2(fd, 0x6803, nullptr, 0, nullptr, 0);
  uint64_t raw = 0;
  for (int k = 0; k <= subs; ++k) {
    int index = k;
    const int sectors = fioIoctl2(fd, 0x6833, &index, sizeof index, nullptr, 0);
    if (sectors > 0) raw += uint64_t(sectors) / kSectorsPerMb;
  }
  fioClose(fd);
  p.rawSize = raw;

  // If the mount fails, the raw size already stored is kept and only the kind changes.
  if (mountOnFirstPoint(device, 1, true) < 0) {
    p.type = HDD_KIND_INACCESSIBLE;
    return;
  }
  const int zoneSize = fioDevctl("pfs0:", 0x5001, nullptr, 0, nullptr, 0);
  const int freeZones = fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0);
  // Zone size times free zones, divided down to MB: 8192 × 12800 gives 100. If either answer is
  // not positive, pfsFree keeps its earlier value.
  if (zoneSize > 0 && freeZones > 0) p.pfsFree = uint64_t(zoneSize) * uint64_t(freeZones) / 1048576;
  p.pfsUsed = p.rawSize > p.pfsFree ? p.rawSize - p.pfsFree : 0;
}

}  // namespace

void hddRecomputeFree(HddState& st) {
  // The space outside the partitions is rounded down to a multiple of kHddSizeStepMb: 1000 MB
  // gives 896. With a total of 2000 MB the percentage is then 44.
  const uint64_t outside = st.totalMb > st.usedMb ? st.totalMb - st.usedMb : 0;
  st.freeMb = outside & ~uint64_t(kHddSizeStepMb - 1);
  st.freePercent = st.totalMb ? int(st.freeMb * 100 / st.totalMb) : 0;
}

void readHddInfo() {
  HddState& st = hddState();
  // The state is zeroed first, so a missing or unformatted disk leaves the count and all sizes at
  // 0.
  std::memset(&st, 0, sizeof st);
  statusShow(lang(179));
  st.connected = hddCheckPresent() >= 0;
  st.formatted = st.connected && hddCheckFormatted() >= 0;
  if (st.formatted) {
    const int sectors = fioDevctl("hdd0:", 0x4802, nullptr, 0, nullptr, 0);
    st.totalMb = sectors > 0 ? uint64_t(sectors) / kSectorsPerMb : 0;
    const int fd = fioDopen("hdd0:");
    IoDirent entry;
    while (fd >= 0 && fioDread(fd, &entry) > 0) {
      // Listing entries with a mode of 0 are skipped and add nothing to the used space.
      if (entry.stat.mode == 0) continue;
      const uint64_t mb = entry.stat.size / kSectorsPerMb;
      st.usedMb += mb;
      entry.name[sizeof entry.name - 1] = '\0';
      const int known = findByName(st, entry.name);
      // Later entries with a name already in the table add their size to that first entry rather
      // than taking a new row; each one still counts toward usedMb.
      if (known >= 0) {
        st.table[known].size += mb;
        continue;
      }
      // A full table still counts the space of further partitions.
      if (st.count >= kHddTableSize) continue;
      char found[kHddNameSize + 64];
      std::snprintf(found, sizeof found, "%s \"%s\"", lang(180), entry.name);
      statusShow(found);
      HddPartition& p = st.table[st.count];
      std::snprintf(p.name, sizeof p.name, "%s", entry.name);
      p.size = mb;
      p.index = st.count;
      p.type = kindOf(entry.stat.mode);
      st.count++;
      if (p.type == HDD_KIND_PFS) readPfsFigures(p);
    }
    if (fd >= 0) fioDclose(fd);
    hddRecomputeFree(st);
  }
  hddHoldMessage(lang(183));
}
