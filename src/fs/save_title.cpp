/*
 * Reads a save's 64-byte title from one of three layouts that readSaveTitle chooses between. These
 * are a folder's icon.sys at 0xC0, a PlayStation save file starting with "SC", or a PSU archive
 * scanned header by header for its icon.sys entry. Hard-disk folders are mounted through
 * attachPartitionPath first, while other paths are joined directly. OpenFile closes the descriptor
 * on every return, so each reader simply returns -1 on failure.
 */
#include "fs/save_title.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fs/file_ops.h"
#include "fs/partitions.h"
#include "fs/paths.h"

namespace {

constexpr int kTitleBytes = 64;
constexpr int kTitleOffset = 0xC0;  // in icon.sys
constexpr int kPsxBlock = 8192;
constexpr int kPsuHeader = 512;

// An open file that closes itself on every way out.
struct OpenFile {
  int fd = -1;
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) fsClose(fd);
  }
  // Opens a device path for reading (host paths are converted first).
  bool open(const char* path) {
    char work[kPathBytes];
    // %.1024s keeps the copy within kPathBytes even when path is longer.
    std::snprintf(work, sizeof work, "%.1024s", path);
    hostConvertPath(work);
    fd = fsOpen(work, kOpenRead);
    return fd >= 0;
  }
  int size() const { return fsSeek(fd, 0, FIO_SEEK_END); }
  bool readAt(int offset, void* buffer, int count) const {
    return fsSeek(fd, offset, FIO_SEEK_SET) == offset && fsRead(fd, buffer, count) == count;
  }
};

int takeTitle(const uint8_t* bytes, char* title) {
  std::memcpy(title, bytes, kTitleBytes);
  // title needs kTitleBytes + 1 bytes; the 64 copied bytes need not contain a NUL.
  title[kTitleBytes] = '\0';
  return 0;
}

// A PlayStation save: whole 8 KiB blocks, "SC" first, the title at offset 4.
int readPsxSaveTitle(const char* path, char* title) {
  OpenFile file;
  if (!file.open(path)) return -1;
  const int size = file.size();
  // The size must be a non-zero multiple of 8192: 16384 passes, while 8000 and 0 fail.
  if (size < kPsxBlock || size % kPsxBlock != 0) return -1;
  uint8_t head[4 + kTitleBytes];
  if (!file.readAt(0, head, sizeof head) || head[0] != 'S' || head[1] != 'C') return -1;
  return takeTitle(head + 4, title);
}

int readIconSysTitle(OpenFile& file, char* title) {
  if (file.size() <= 256) return -1;
  uint8_t bytes[kTitleBytes];
  if (!file.readAt(kTitleOffset, bytes, kTitleBytes)) return -1;
  return takeTitle(bytes, title);
}

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// A PSU archive: the title of the icon.sys it carries.
int readPsuTitle(const char* path, char* title) {
  OpenFile file;
  if (!file.open(path)) return -1;
  uint8_t header[kPsuHeader];
  if (fsRead(file.fd, header, kPsuHeader) != kPsuHeader) return -1;
  // The first header's field at offset 4 is the number of entry headers that follow.
  const uint32_t count = le32(header + 4);
  for (uint32_t i = 0; i < count; i++) {
    if (fsRead(file.fd, header, kPsuHeader) != kPsuHeader) return -1;
    const uint32_t size = le32(header + 4);
    if (std::strncmp(reinterpret_cast<const char*>(header + 64), "icon.sys", 31) == 0) {
      if (size < kTitleOffset + kTitleBytes) return -1;
      uint8_t bytes[kTitleBytes];
      const int here = fsSeek(file.fd, 0, FIO_SEEK_CUR);
      // An entry's data starts right after its header, so the title lies at the current position
      // plus 0xC0.
      if (here < 0 || !file.readAt(here + kTitleOffset, bytes, kTitleBytes)) return -1;
      return takeTitle(bytes, title);
    }
    if (size != 0) {
      // Entry data is padded to a multiple of 1024; for example, size 1500 skips 2048 bytes to
      // reach the next header.
      const uint32_t padded = (size + 1023) & ~1023u;
      if (padded > 0x7FFFFFFF || fsSeek(file.fd, static_cast<int>(padded), FIO_SEEK_CUR) < 0) return -1;
    }
  }
  return -1;
}

bool hasPsuExtension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot != nullptr && (dot[1] | 0x20) == 'p' && (dot[2] | 0x20) == 's' && (dot[3] | 0x20) == 'u' &&
         dot[4] == '\0';
}

}  // namespace

int readSaveTitle(const char* folderPath, const DirEntry& entry, char* title) {
  title[0] = '\0';
  if (folderPath[0] == '\0' || std::strcmp(folderPath, "hdd0:/") == 0) return -1;

  const bool folder = isFolder(entry);
  char path[kPathBytes];
  if (hasPrefix(folderPath, "hdd")) {
    if (attachPartitionPath(folderPath, &entry, path) < 0) return -1;
  } else {
    const int n = std::snprintf(path, sizeof path, "%s%s%s", folderPath, entry.name, folder ? "/" : "");
    if (n < 0 || n >= static_cast<int>(sizeof path)) return -1;
  }

  char file[kPathBytes + 256];
  if (folder) {
    std::snprintf(file, sizeof file, "%sicon.sys", path);
    OpenFile iconSys;
    if (iconSys.open(file)) return readIconSysTitle(iconSys, title);
    // A folder without icon.sys is tried as a PlayStation save file inside it that carries the
    // folder's own name.
    std::snprintf(file, sizeof file, "%s%s", path, entry.name);
    return readPsxSaveTitle(file, title);
  }
  // For a file, a ".psu" name in any letter case is read as an archive; any other file is read as
  // a PlayStation save.
  if (hasPsuExtension(entry.name)) return readPsuTitle(path, title);
  return readPsxSaveTitle(path, title);
}
