// The network host ("host:"): its folders, or the lines of "host:elflist.txt".
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "core/modules.h"
#include "fs/file_ops.h"
#include "fs/folder_reader.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/paths.h"

namespace {

constexpr int kMaxElflistLines = kMaxDeviceEntries + 1;
constexpr int kMaxElflistBytes = kMaxElflistLines * static_cast<int>(kPathBytes);

// "host:" + rest with the separators the host wants ('\'), no '/' after the colon.
void hostPath(char* out, const char* rest) {
  if (rest[0] == '/') rest++;
  char turned[kPathBytes];
  hostSlashes(turned, rest);
  std::snprintf(out, kPathBytes, "host:%.1019s", turned);
}

unsigned hostEntryKind(const IoStat& stat) {
  return (stat.mode & FIO_S_IFDIR) ? kAttrPlainFolder : kAttrPlainFile;
}

// What a line of the list names: a file, a folder, or nothing (0).
unsigned elflistLineKind(const char* line) {
  char path[kPathBytes];
  hostPath(path, line);
  int fd = fioOpen(path, FIO_O_RDONLY, kDefaultFileMode);
  if (fd >= 0) {
    fioClose(fd);
    return kAttrPlainFile;
  }
  fd = fioDopen(path);
  if (fd >= 0) {
    fioDclose(fd);
    return kAttrPlainFolder;
  }
  return 0;
}

// The list's lines that name something; the last one accepted is not listed
// (for a list ending in a line feed that is the empty line naming "host:").
int listElflist(DirEntry* entries) {
  char path[] = "host:elflist.txt";
  const int fd = fsOpen(path, kOpenRead);
  if (fd < 0) return 0;
  // Only the first lines can be listed: a list longer than they can fill is read in part.
  int size = fsSeek(fd, 0, FIO_SEEK_END);
  if (size > kMaxElflistBytes) size = kMaxElflistBytes;
  std::unique_ptr<char[]> text;
  if (size > 0) {
    text.reset(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
    if (text && (fsSeek(fd, 0, FIO_SEEK_SET) != 0 || fsRead(fd, text.get(), size) != size)) text.reset();
  }
  fsClose(fd);
  if (!text) return 0;
  text[size] = '\0';

  int accepted = 0;
  char* line = text.get();
  char* const end = text.get() + size;
  while (accepted < kMaxElflistLines) {
    char* feed = static_cast<char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    if (feed != nullptr) *feed = '\0';
    // Carriage returns are dropped wherever they stand.
    char* w = line;
    for (char* r = line; *r != '\0'; r++)
      if (*r != '\r') *w++ = *r;
    *w = '\0';
    if (std::strlen(line) < kPathBytes - 6) {
      if (const unsigned attr = elflistLineKind(line)) {
        DirEntry& e = entries[accepted++];
        char name[kPathBytes];
        hostSlashesBack(name, line);
        makeEntry(e, name, attr);
      }
    }
    if (feed == nullptr) break;
    line = feed + 1;
  }
  return accepted > 0 ? accepted - 1 : 0;
}

}  // namespace

void probeHost() {
  loadHostClient();
  char path[] = "host:elflist.txt";
  const int fd = fsOpen(path, kOpenRead);
  fsState().hostElflist = fd >= 0;
  if (fd >= 0) fsClose(fd);
}

int listHost(const char* path, DirEntry* entries) {
  probeHost();
  char rest[kPathBytes];
  std::snprintf(rest, sizeof rest, "%s", path + 5);  // after "host:"
  if (fsState().hostElflist && rest[(rest[0] == '/') ? 1 : 0] == '\0') return listElflist(entries);

  char folder[kPathBytes];
  hostPath(folder, rest);
  const int fd = fioDopen(folder);
  if (fd < 0) return 0;
  fsState().listingSizesValid = true;
  fsState().listingTimesValid = true;
  return readFolderEntries(fd, entries, kMaxDeviceEntries, hostEntryKind, 1900);
}
