// Whole files read into memory: module files, key maps and the like named by the settings.
#include "fs/whole_file_read.h"

#include <cstdio>
#include <cstring>

#include "core/modules.h"
#include "fs/partitions.h"
#include "fs/vrw_path.h"
#include "platform/cdvd.h"
#include "platform/fileio.h"

namespace {

// Larger files are no module, key map or text the program could use.
constexpr int kMaxLoadBytes = 64 * 1024 * 1024;

bool startsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// Turns path into the path to open; false when it names no file.
bool prepareModulePath(const char* path, char* out) {
  std::snprintf(out, 1025, "%s", path);
  const char* slash = std::strchr(path, '/');
  if (startsWith(path, "mass")) {
    if (moduleFileReadBlocked(path)) return false;
    loadUsbMass();
    size_t at = slash ? static_cast<size_t>(slash - path) : 0;
    if (slash && at < 7 && at > 0 && path[at - 1] == ':') std::memmove(out + at, out + at + 1, std::strlen(out + at));
    return true;
  }
  if (startsWith(path, "hdd0:/")) {
    loadHddModules();
    const char* name = path + 6;
    const char* rest = std::strchr(name, '/');
    if (!rest) return false;  // a partition without a file
    char partition[1025];
    std::snprintf(partition, sizeof partition, "hdd0:%.*s", static_cast<int>(rest - name), name);
    int slot = attachPartition(partition);
    if (slot < 0) return false;
    std::snprintf(out, 1025, "pfs%d:%s", slot, rest);
    return true;
  }
  if (startsWith(path, "cdfs")) {
    loadCdvdModules();
    cdfsFlushCache();
    cdfsDiskReady(0);
    return true;
  }
  char resolved[1025];
  resolveVrwPath(resolved, out);
  std::snprintf(out, 1025, "%s", resolved);
  return true;
}

}  // namespace

std::vector<uint8_t> loadFileToMemory(const char* path) {
  std::vector<uint8_t> data;
  char work[1025];
  if (!path || !*path || !prepareModulePath(path, work)) return data;
  int fd = fioOpen(work, FIO_O_RDONLY);
  if (fd < 0) return data;
  int size = fioLseek(fd, 0, FIO_SEEK_END);
  if (size > 0 && size <= kMaxLoadBytes) {
    fioLseek(fd, 0, FIO_SEEK_SET);
    data.resize(static_cast<size_t>(size));
    if (fioRead(fd, data.data(), size) != size) data.clear();
  }
  fioClose(fd);
  return data;
}
