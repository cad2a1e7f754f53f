/*
 * Turns the file service's folder entries into DirEntry records. readFolderEntries reads each
 * entry and lets the caller's kind function choose its attribute word or skip it. It drops "." and
 * ".." folders, fills the name, size and both times through makeEntry and copyTime, and closes the
 * folder when done.
 */
#include "fs/folder_reader.h"

#include <cstdio>
#include <cstring>

static void copyTime(uint8_t out[8], const uint8_t in[8], int yearOffset) {
  std::memcpy(out, in, 8);
  if (yearOffset == 0) return;
  // Bytes 6-7 hold a little-endian year. With yearOffset 1900, a stored 124 becomes 2024 (0x07E8),
  // so out[6] is 0xE8 and out[7] is 0x07.
  const unsigned year = (in[6] | in[7] << 8) + yearOffset;
  out[6] = static_cast<uint8_t>(year);
  out[7] = static_cast<uint8_t>(year >> 8);
}

static bool isDotFolder(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

void makeEntry(DirEntry& entry, const char* name, unsigned attr) {
  std::memset(&entry, 0, sizeof entry);
  std::snprintf(entry.name, sizeof entry.name, "%s", name);
  entry.mcTable.attr = static_cast<uint16_t>(attr);
}

int readFolderEntries(int fd, DirEntry* entries, int limit, EntryKind kind, int yearOffset) {
  int count = 0;
  IoDirent dirent;
  while (count < limit) {
    std::memset(&dirent, 0, sizeof dirent);
    if (fioDread(fd, &dirent) <= 0) break;
    dirent.name[sizeof dirent.name - 1] = '\0';
    const unsigned attr = kind(dirent.stat);
    if (attr == 0) continue;
    if ((attr & kAttrFolder) && isDotFolder(dirent.name)) continue;

    DirEntry& e = entries[count++];
    makeEntry(e, dirent.name, attr);
    McTable& t = e.mcTable;
    if (attr & kAttrFile) {
      t.size = dirent.stat.size;
      t.sizeHigh = dirent.stat.hisize;
    }
    std::memcpy(t.entryName, dirent.name, sizeof t.entryName);
    copyTime(t.created, dirent.stat.ctime, yearOffset);
    copyTime(t.modified, dirent.stat.mtime, yearOffset);
  }
  fioDclose(fd);
  return count;
}
