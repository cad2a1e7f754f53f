// The partition actions: create, remove, rename, expand and format, each with
// its progress and result texts on the message line.
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "fs/fs_state.h"
#include "fs/partitions.h"
#include "hdd/hdd_manager.h"
#include "hdd/hdd_part.h"
#include "platform/fileio.h"
#include "platform/hdd.h"
#include "ui/screen.h"

namespace {

// The file-system group a new partition is made in.
constexpr int kPartitionGroup = 515;

// The table's names, for making a name unique.
int tableNames(const char** names) {
  for (int i = 0; i < hddState().count; ++i) names[i] = hddState().table[i].name;
  return hddState().count;
}

// The name a create or rename uses: the requested one made unique; false
// when no name the partition table holds comes of it.
bool partitionName(const char* requested, char* out, int outSize) {
  if (!hddValidName(requested)) return false;
  static const char* names[kHddTableSize];
  const int count = tableNames(names);
  return hddUniqueName(names, count, requested, kHddNameSize, out, outSize) && hddValidName(out);
}

void devicePath(char* out, size_t size, const char* name) { std::snprintf(out, size, "hdd0:%s", name); }

// The browser lists the partitions again when it next needs them.
void partitionsChanged() { fsState().partitionCount = 0; }

int failed(int textId, int result) {
  hddHoldMessage(lang(textId));
  return result < 0 ? result : -1;
}

}  // namespace

int createPartition(const char* name, int sizeMb) {
  statusShow(lang(189));
  char unique[kHddNameSize];
  // A name the table cannot hold is refused before the disk is touched.
  if (!partitionName(name, unique, sizeof unique) || sizeMb <= 0) return failed(191, FIO_EINVAL);
  const int r = hddMakeFilesystem(sizeMb, unique, kPartitionGroup);
  partitionsChanged();
  readHddInfo();
  if (r < 1) return failed(191, r);
  hddHoldMessage(lang(190));
  return r;
}

int removePartition(int index) {
  statusShow(lang(192));
  HddState& st = hddState();
  HddPartition& p = st.table[index];
  char path[kHddNameSize + 8];
  devicePath(path, sizeof path, p.name);
  const int r = fioRemove(path);
  partitionsChanged();
  if (r != 0 || index >= st.count) return failed(194, r);
  st.usedMb = st.usedMb > p.size ? st.usedMb - p.size : 0;
  hddRecomputeFree(st);
  for (int i = index; i + 1 < st.count; ++i) {
    st.table[i] = st.table[i + 1];
    st.table[i].index = i;
  }
  st.count--;
  std::memset(&st.table[st.count], 0, sizeof st.table[st.count]);
  hddHoldMessage(lang(193));
  return 0;
}

int renamePartition(int index, const char* newName) {
  HddPartition& p = hddState().table[index];
  if (std::strcmp(newName, p.name) == 0) return 0;
  statusShow(lang(195));
  char unique[kHddNameSize];
  if (!partitionName(newName, unique, sizeof unique)) return failed(197, FIO_EINVAL);
  char from[kHddNameSize + 8], to[kHddNameSize + 8];
  devicePath(from, sizeof from, p.name);
  devicePath(to, sizeof to, unique);
  const int r = fioRename(from, to);
  partitionsChanged();
  if (r != 0) return failed(197, r);
  std::snprintf(p.name, sizeof p.name, "%s", unique);
  hddHoldMessage(lang(196));
  return 0;
}

int expandPartition(int index, int extraMb) {
  if (extraMb <= 0) return 0;  // the size chosen is the partition's own
  statusShow(lang(201));
  HddState& st = hddState();
  HddPartition& p = st.table[index];
  static HddFileSystem list[kHddTableSize];
  const int n = hddGetFilesystemList(list, kHddTableSize);
  char path[kHddNameSize + 8];
  devicePath(path, sizeof path, p.name);
  int found = -1;
  for (int i = 0; i < n && found < 0; ++i)
    if (std::strcmp(list[i].name, path) == 0) found = i;
  if (found < 0) return failed(203, FIO_ENOENT);
  const int added = hddExpandFilesystem(&list[found], extraMb);
  partitionsChanged();
  if (added <= 0) return failed(203, added);
  // The file system takes the new sub-partitions in at its next writable mount:
  // one now, so their space is the file system's at once.
  if (mountOnFirstPoint(path, 0, false) >= 0) releaseFirstPoint();
  st.usedMb += uint64_t(added);
  hddRecomputeFree(st);
  p.size += uint64_t(added);
  p.rawSize += uint64_t(added);
  p.pfsFree += uint64_t(added);
  hddHoldMessage(lang(202));
  return added;
}

int formatHdd() {
  statusShow(lang(204));
  const int r = hddFormat();
  partitionsChanged();
  readHddInfo();
  hddHoldMessage(lang(r == 0 ? 205 : 206));
  return r == 0 ? 0 : (r < 0 ? r : -1);
}
