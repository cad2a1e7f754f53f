/*
 * String helpers for device paths, working on NUL-terminated buffers of kPathBytes: prefix tests,
 * fitting a last name to a device's limit, turning slashes for the host device, and splitting a
 * hard-disk path into a partition and a "pfs0:" path.
 */
#include "fs/paths.h"

#include <cstdio>
#include <cstring>

#include "fs/dir_entry.h"

bool hasPrefix(const char* path, const char* prefix) {
  return std::strncmp(path, prefix, std::strlen(prefix)) == 0;
}

void fitNameToDevice(char* path, int reserve) {
  size_t len = std::strlen(path);
  const bool trailingSlash = len > 0 && path[len - 1] == '/';
  // The trailing '/' is removed so the last component is the folder's own name; it is put back at
  // the end.
  if (trailingSlash) path[--len] = '\0';

  const int limit = (hasPrefix(path, "mc") || hasPrefix(path, "vmc")) ? 32 : 256;
  // A reserve at or above the limit gives allowed <= 0, and then nothing is shortened.
  const int allowed = limit - reserve;

  char* component = path;
  if (char* colon = std::strchr(path, ':')) component = colon + 1;
  if (char* slash = std::strrchr(component, '/')) component = slash + 1;

  const int length = static_cast<int>(std::strlen(component));
  if (allowed > 0 && length > allowed) {
    const int excess = length - allowed;
    char* dot = std::strrchr(component, '.');
    // The excess bytes just before the last dot are dropped, keeping the extension, when at least
    // one stem byte remains. For example, with allowed 32, a 40-byte "….txt" loses the 8 bytes
    // before ".txt". Otherwise the name is cut at allowed.
    if (dot != nullptr && (dot - component) - excess > 0) {
      std::memmove(dot - excess, dot, std::strlen(dot) + 1);
    } else {
      component[allowed] = '\0';
    }
  }
  if (trailingSlash) std::strcat(path, "/");
}

static void copyTurning(char* out, const char* in, char from, char to) {
  size_t i = 0;
  for (; i < kPathBytes - 1 && in[i] != '\0'; i++) out[i] = in[i] == from ? to : in[i];
  out[i] = '\0';
}

void hostSlashes(char* out, const char* in) { copyTurning(out, in, '/', '\\'); }
void hostSlashesBack(char* out, const char* in) { copyTurning(out, in, '\\', '/'); }

void hostConvertPath(char* path) {
  if (!hasPrefix(path, "host:/")) return;
  // "host:" stays; the rest, turned, moves one byte left over the '/'.
  hostSlashes(path + 5, path + 6);
}

int splitPartitionPath(const char* path, const DirEntry* entry, char* partition, char* pfsPath) {
  if (!hasPrefix(path, "hdd")) return -1;
  char work[kPathBytes + 258];
  if (entry != nullptr)
    std::snprintf(work, sizeof work, "%s%s%s", path, entry->name, isFolder(*entry) ? "/" : "");
  else
    std::snprintf(work, sizeof work, "%s", path);

  const char* colon = std::strchr(work, ':');
  if (colon == nullptr || colon[1] != '/') return -1;
  const char* name = colon + 2;
  const char* rest = std::strchr(name, '/');
  if (rest == nullptr) return -1;

  if (partition != nullptr)
    std::snprintf(partition, kPathBytes, "hdd0:%.*s", static_cast<int>(rest - name), name);
  if (pfsPath != nullptr) std::snprintf(pfsPath, kPathBytes, "pfs0:%s", rest);
  return 0;
}
