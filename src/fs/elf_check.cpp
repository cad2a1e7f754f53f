// checkElf: is the path a readable executable ELF?
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/globals.h"
#include "fs/elf_check.h"
#include "fs/partitions.h"
#include "platform/fileio.h"

namespace {

// 52 bytes is the 32-bit ELF header. Only bytes 0-3 (the magic) and 16-17 (e_type, little-endian)
// are tested.
constexpr int kElfHeaderBytes = 52;
constexpr uint16_t kElfTypeExecutable = 2;

bool startsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// The path to open for a checked path; 0 for a device this check does not
// know, -1 when a partition path cannot be mounted, 1 otherwise.
int checkablePath(const char* path, char* out) {
  // out always starts as a copy of path, so memory cards, ROM and disc paths open unchanged.
  std::snprintf(out, kPathSize, "%s", path);
  if (startsWith(path, "mc") || startsWith(path, "vmc") || startsWith(path, "rom") || startsWith(path, "cdrom") ||
      startsWith(path, "cdfs"))
    return 1;
  if (startsWith(path, "hdd0:")) {
    const char* name = path + 5;
    // "hdd0:PART/x" and "hdd0:/PART/x" both work. "hdd0:/PART/a.elf" attaches "hdd0:PART" and
    // opens "pfsN:/a.elf"; a path with no '/' after the partition name is refused.
    if (*name == '/') ++name;
    const char* rest = std::strchr(name, '/');
    if (!rest) return -1;
    char partition[kPathSize];
    std::snprintf(partition, sizeof partition, "hdd0:%.*s", static_cast<int>(rest - name), name);
    int slot = attachPartition(partition);
    if (slot < 0) return -1;
    std::snprintf(out, kPathSize, "pfs%d:%s", slot, rest);
    return 1;
  }
  if (startsWith(path, "mass")) {
    char* slash = std::strchr(out, '/');
    // "mass:/a.elf" becomes "mass:a.elf". The memmove length strlen(slash) moves the rest of the
    // path together with its NUL.
    if (slash && slash - out < 7 && slash > out && slash[-1] == ':') std::memmove(slash, slash + 1, std::strlen(slash));
    return 1;
  }
  if (startsWith(path, "host:")) {
    // "host:/a.elf" becomes "host:a.elf".
    if (out[5] == '/') std::memmove(out + 5, out + 6, std::strlen(out + 5));
    return 1;
  }
  return 0;
}

}  // namespace

int checkElf(const char* path) {
  char work[kPathSize];
  int r = checkablePath(path, work);
  if (r <= 0) return r;
  int fd = fioOpen(work, FIO_O_RDONLY);
  if (fd < 0) return -1;
  int size = fioLseek(fd, 0, FIO_SEEK_END);
  // An empty file, or a seek error, is refused before any read.
  if (size <= 0) {
    fioClose(fd);
    return -1;
  }
  fioLseek(fd, 0, FIO_SEEK_SET);
  uint8_t header[kElfHeaderBytes] = {};
  int got = fioRead(fd, header, kElfHeaderBytes);
  fioClose(fd);
  // At least 18 bytes must arrive so that the type field at bytes 16-17 is present.
  if (got < 18) return -1;
  uint16_t type = static_cast<uint16_t>(header[16] | header[17] << 8);
  return std::memcmp(header, "\x7f" "ELF", 4) == 0 && type == kElfTypeExecutable ? 1 : -1;
}
