// USB mass storage ("mass:", "mass0:" .. "mass9:").
#include <cstdio>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/modules.h"
#include "fs/folder_reader.h"
#include "fs/fs_state.h"
#include "fs/listing.h"

static unsigned massEntryKind(const IoStat& stat) {
  // Only the file-type field is compared. A folder, a regular file or a link maps to a plain word,
  // and any other type is skipped.
  if ((stat.mode & FIO_S_IFMT) == FIO_S_IFDIR) return kAttrPlainFolder;
  if ((stat.mode & FIO_S_IFMT) == FIO_S_IFREG) return kAttrPlainFile;
  // A link is an entry of its own: deleting it removes the link, never its target.
  if ((stat.mode & FIO_S_IFMT) == FIO_S_IFLNK) return kAttrPlainFile;
  return 0;
}

int listMass(const char* path, DirEntry* entries) {
  loadUsbMass();
  // Units are probed only until one has answered; after that, listings rely on the stored units.
  if (!fsState().massFoundAny) probeMassUnits();
  const int fd = fioDopen(path);
  if (fd < 0) return 0;
  fsState().listingSizesValid = true;
  fsState().listingTimesValid = true;
  return readFolderEntries(fd, entries, kMaxDeviceEntries, massEntryKind);
}

void probeMassUnits() {
  // With fewer than two units, nothing is probed and massUnits is left unchanged.
  if (coreState().massUnitCount < 2) return;
  const uint64_t now = clockNow();
  // Once a unit has been found, probes run at most once per 5000 ms, so a call 3000 ms after the
  // last success returns at once.
  if (fsState().massFoundAny && now - fsState().massLastProbeMs < 5000) return;
  // Each unit's root "massN:/" is queried, up to the 10 slots of massUnits. massLastProbeMs moves
  // only when a unit answers, and a unit that fails has its mark cleared.
  for (int unit = 0; unit < coreState().massUnitCount && unit < 10; unit++) {
    char root[8] = "mass0:/";
    root[4] = static_cast<char>('0' + unit);
    IoStat stat;
    if (fioGetstat(root, &stat) >= 0) {
      fsState().massUnits[unit] = static_cast<char>('0' + unit);
      fsState().massFoundAny = true;
      fsState().massLastProbeMs = now;
    } else {
      fsState().massUnits[unit] = 0;
    }
  }
}
