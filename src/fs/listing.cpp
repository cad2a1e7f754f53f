// The browser's listing: device roots, internal commands or a device folder,
// filtered, titled and sorted.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/language.h"
#include "core/settings.h"
#include "fs/file_ops.h"
#include "fs/folder_reader.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "fs/save_title.h"
#include "fs/sort.h"

namespace {

constexpr int kLangMisc = 14;

// The internal commands in the order the MISC folder shows them.
constexpr int kMiscFolderStrings[] = {16, 17, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 299, 323, 324};
// String 16 is the one command hidden in mode 0.
constexpr int kLangFileBrowser = 16;

bool modeShowsOnlyFixedDevices(int mode) { return mode == 2 || mode == 5 || mode == 11; }

int listRoots(DirEntry* entries, int mode) {
  // Once a unit has been found, the units are re-probed here so the roots reflect the current
  // units.
  if (fsState().massFoundAny) probeMassUnits();
  int n = 0;
  // The four fixed devices come first in every mode; modes 2, 5 and 11 stop after them.
  for (const char* device : {"mc0:", "mc1:", "hdd0:", "cdfs:"}) makeEntry(entries[n++], device, kAttrFolder);
  if (!modeShowsOnlyFixedDevices(mode)) {
    // "mass:" shows when unit 0 answered, or while no unit has been found yet.
    if (fsState().massUnits[0] != 0 || !fsState().massFoundAny) makeEntry(entries[n++], "mass:", kAttrFolder);
    for (int unit = 1; unit < 10; unit++) {
      if (fsState().massUnits[unit] == 0) continue;
      char name[8];
      std::snprintf(name, sizeof name, "mass%d:", unit);
      makeEntry(entries[n++], name, kAttrFolder);
    }
    // Host and virtual cards appear only in modes 0 and 10, and MISC only in modes 0 and 1.
    if (mode == 0 || mode == 10) {
      makeEntry(entries[n++], "host:", kAttrFolder);
      for (int unit = 0; unit < 2; unit++) {
        char name[8];
        std::snprintf(name, sizeof name, "vmc%d:", unit);
        // A card the platform mounted itself (a card image dropped on the window) shows too.
        if (!fsState().vmcUnits[unit].mounted && fioDevctl(name, kVmcFreeBytes, nullptr, 0, nullptr, 0) < 0) continue;
        makeEntry(entries[n++], name, kAttrFolder);
      }
    }
    if (mode == 0 || mode == 1) makeEntry(entries[n++], lang(kLangMisc), kAttrFolder);
  }
  fsState().freeSpaceShown = false;
  return n;
}

int listCommands(DirEntry* entries, int mode) {
  int n = 0;
  makeEntry(entries[n++], "..", kAttrFolder);
  for (int id : kMiscFolderStrings) {
    if (id == kLangFileBrowser && mode == 0) continue;
    makeEntry(entries[n++], lang(id), kAttrFile);
  }
  return n;
}

bool extensionMatches(const char* name, const char* filter) {
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr || filter[0] == '\0') return false;
  // The text after the last dot is compared with the whole filter, ignoring ASCII case. "game.elf"
  // matches "ELF" but "a.elf.bak" does not, and a name without a dot or an empty filter never
  // matches.
  for (const char *a = dot + 1, *b = filter;; a++, b++) {
    const char ca = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
    const char cb = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
    if (ca != cb) return false;
    if (ca == '\0') return true;
  }
}

int applyFilter(DirEntry* entries, int count, const char* filter) {
  // "*" keeps everything; otherwise folders stay and files need a matching extension. The
  // compaction keeps order, so ".." at index 0 stays first.
  if (std::strcmp(filter, "*") == 0) return count;
  int kept = 0;
  for (int i = 0; i < count; i++) {
    if (!isFolder(entries[i]) && !extensionMatches(entries[i].name, filter)) continue;
    if (kept != i) entries[kept] = entries[i];
    kept++;
  }
  return kept;
}

}  // namespace

// Prefixes are tested in this order, and an unknown prefix lists nothing.
int listDevice(const char* path, DirEntry* entries) {
  if (hasPrefix(path, "mc")) return listMemoryCard(path, entries);
  if (hasPrefix(path, "hdd")) return listHardDisk(path, entries);
  if (hasPrefix(path, "mass")) return listMass(path, entries);
  if (hasPrefix(path, "cdfs")) return listDisc(path, entries);
  if (hasPrefix(path, "host")) return listHost(path, entries);
  if (hasPrefix(path, "vmc")) return listVirtualCard(path, entries);
  return 0;
}

int buildListing(const char* path, const char* filter, DirEntry* entries, int mode) {
  // Both flags are cleared first, so a lister that fails or never sets them leaves them false.
  fsState().listingSizesValid = false;
  fsState().listingTimesValid = false;
  // The root keeps the order of the devices.
  if (path[0] == '\0') return listRoots(entries, mode);

  int count;
  if (std::strcmp(path, settings().Misc) == 0) {
    // Commands have no extension: the filter would hide every one of them.
    count = listCommands(entries, mode);
  } else {
    // ".." takes slot 0 and the device's entries start at slot 1; the count includes "..".
    makeEntry(entries[0], "..", kAttrFolder);
    count = applyFilter(entries, 1 + listDevice(path, entries + 1), filter);
  }

  // Titles are read only for the title view or the title sort, starting at index 1 to skip "..".
  if (fsState().ShowMode == 2 || fsState().SortMode == 2)
    for (int i = 1; i < count; i++) readSaveTitle(path, entries[i], entries[i].title);

  // "hdd0:/" keeps partitions in disk order and hides free space. Any other listing with at least
  // one entry after slot 0 is sorted from index 1, which leaves ".." on top.
  if (std::strcmp(path, "hdd0:/") == 0)
    fsState().freeSpaceShown = false;
  else if (count >= 2)
    sortEntries(entries, 1, count - 1);
  return count;
}
