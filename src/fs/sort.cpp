#include "fs/sort.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "fs/fs_state.h"
#include "fs/listing.h"

static bool hasElfExtension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr) return false;
  return (dot[1] | 0x20) == 'e' && (dot[2] | 0x20) == 'l' && (dot[3] | 0x20) == 'f' && dot[4] == '\0';
}

static uint64_t timeValue(const uint8_t t[8]) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; i--) v = (v << 8) | t[i];
  return v;
}

static char foldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Byte by byte as signed values over a's length and its NUL; the first difference wins.
static int compareText(const char* a, const char* b, bool fold) {
  for (size_t i = 0;; i++) {
    const signed char ca = static_cast<signed char>(fold ? foldCase(a[i]) : a[i]);
    const signed char cb = static_cast<signed char>(fold ? foldCase(b[i]) : b[i]);
    if (ca != cb) return ca - cb;
    if (a[i] == '\0') return 0;
  }
}

int compareEntries(const DirEntry& a, const DirEntry& b) {
  if (fsState().SortMode == 0) return 0;
  if (isFolder(a) != isFolder(b)) return isFolder(a) ? -1 : 1;
  if (isFile(a) && isFile(b)) {
    const bool elfA = hasElfExtension(a.name), elfB = hasElfExtension(b.name);
    if (elfA != elfB) return elfA ? -1 : 1;
  }
  if (fsState().SortMode == 3 && fsState().listingTimesValid) {
    const uint64_t ta = timeValue(a.mcTable.modified), tb = timeValue(b.mcTable.modified);
    if (ta != tb) return ta > tb ? -1 : 1;
  }
  if (fsState().SortMode == 2 || (fsState().SortMode == 3 && fsState().ShowMode == 2)) {
    const bool hasA = a.title[0] != '\0', hasB = b.title[0] != '\0';
    if (hasA && hasB) return compareText(a.title, b.title, false);
    if (hasA != hasB) return hasA ? -1 : 1;
  }
  return compareText(a.name, b.name, true);
}

// Quicksort with the first element as pivot. The smaller side recurses and
// the larger one loops, so an already sorted folder cannot exhaust the stack.
void sortEntries(DirEntry* entries, int first, int last) {
  while (first < last) {
    // The pivot stays at entries[first] while the rest is walked.
    int lastSmaller = first;
    for (int i = first + 1; i <= last; i++) {
      if (compareEntries(entries[i], entries[first]) < 0) {
        lastSmaller++;
        if (lastSmaller != i) std::swap(entries[lastSmaller], entries[i]);
      }
    }
    if (lastSmaller != first) std::swap(entries[first], entries[lastSmaller]);
    if (lastSmaller - first < last - lastSmaller) {
      sortEntries(entries, first, lastSmaller - 1);
      first = lastSmaller + 1;
    } else {
      sortEntries(entries, lastSmaller + 1, last);
      last = lastSmaller - 1;
    }
  }
}
