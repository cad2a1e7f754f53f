// USB mass storage ("mass:", "mass0:" .. "mass9:").
#include <cstdio>

#include "core/clock.h"
#include "core/modules.h"
#include "fs/folder_reader.h"
#include "fs/listing.h"

static unsigned massEntryKind(const IoStat& stat) {
  if ((stat.mode & FIO_S_IFMT) == FIO_S_IFDIR) return kAttrPlainFolder;
  if ((stat.mode & FIO_S_IFMT) == FIO_S_IFREG) return kAttrPlainFile;
  // A link is an entry of its own: deleting it removes the link, never its target.
  if ((stat.mode & FIO_S_IFMT) == FIO_S_IFLNK) return kAttrPlainFile;
  return 0;
}

int listMass(const char* path, DirEntry* entries) {
  loadUsbMass();
  if (!massFoundAny) probeMassUnits();
  const int fd = fioDopen(path);
  if (fd < 0) return 0;
  listingSizesValid = true;
  listingTimesValid = true;
  return readFolderEntries(fd, entries, kMaxDeviceEntries, massEntryKind);
}

void probeMassUnits() {
  if (massUnitCount < 2) return;
  const uint64_t now = clockNow();
  if (massFoundAny && now - massLastProbeMs < 5000) return;
  for (int unit = 0; unit < massUnitCount && unit < 10; unit++) {
    char root[8] = "mass0:/";
    root[4] = static_cast<char>('0' + unit);
    IoStat stat;
    if (fioGetstat(root, &stat) >= 0) {
      massUnits[unit] = static_cast<char>('0' + unit);
      massFoundAny = true;
      massLastProbeMs = now;
    } else {
      massUnits[unit] = 0;
    }
  }
}
