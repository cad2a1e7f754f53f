// Directories: 512-byte records of entries, read whole, checked entry by
// entry, changed in memory and staged record by record.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/host/hdd/pfs/inode.h"

namespace pfs {

struct Dirent {
  uint32_t offset = 0;  // in the directory's data stream
  uint32_t zone = 0;
  uint8_t sub = 0;
  uint8_t type = 0;     // the target's type nibble
  uint16_t length = 0;
  std::string name;
};

struct Dir {
  Inode inode;
  std::vector<uint8_t> data;   // the records
  std::set<uint32_t> dirty;    // changed records
};

// Reads the directory at (sub, zone); -20 when it is not one, -5 when damaged.
int loadDir(const Volume& v, const Txn* pending, uint32_t sub, uint32_t zone, Dir* out);
// Every used entry in record order ("." and ".." included). On damage: -5,
// with the entries before it in *out.
int parseDir(const std::vector<uint8_t>& data, std::vector<Dirent>* out);
// -5 unless every used entry names an inode the file system can hold: a
// sub-partition it covers and a zone inside that piece. A directory is
// checked so before anything is changed on its account.
int checkEntryRefs(const Volume& v, const Dir& d);
// 0 and the entry, or -2.
int findEntry(const Dir& d, const std::string& name, Dirent* out);
// Adds a name (growing the directory by a zone when needed; -28 without one).
int addEntry(const Volume& v, Bitmap& bm, Dir& d, const std::string& name, Seg target, uint8_t type);
void removeEntry(Dir& d, uint32_t offset);
// Points an entry at another inode (the ".." of a moved directory).
void retarget(Dir& d, uint32_t offset, Seg target);
// Puts the changed records and the inode (times set to now) into the transaction.
int stageDir(const Volume& v, Txn& txn, Dir& d, const uint8_t now[8]);
// Record 0 of a new directory: "." and "..".
void firstRecord(Seg self, Seg parent, uint8_t out[512]);

}  // namespace pfs
