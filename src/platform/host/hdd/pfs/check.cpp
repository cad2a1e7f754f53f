/*
 * Checks a PFS file system without writing by rebuilding which zones its structures use and
 * comparing that with the on-disk bitmaps. check validates the super block and its backup,
 * requires the journal header to be the empty one, and marks each piece's fixed zones as used. It
 * then has Checker walk the tree from the root, claiming every folder and file zone and reporting
 * duplicate claims and malformed entries. Last, it loads the Bitmap and counts, per piece, zones
 * marked but unclaimed and zones claimed but unmarked.
 */
#include "platform/host/hdd/pfs/check.h"

#include <functional>
#include <set>

#include "platform/host/hdd/pfs/dir.h"

namespace pfs {

namespace {

// used is the walk's own picture of each piece's bitmap; visitedDirs holds the (sub, zone) of each
// folder entered, so a loop in the tree is reported once and not followed.
struct Checker {
  Volume& v;
  std::vector<std::vector<bool>> used;
  std::vector<std::string> problems;
  std::set<std::pair<uint32_t, uint32_t>> visitedDirs;

  // Problems past the 50th are dropped silently; check's own super block and journal findings are
  // kept apart from this list and are not capped.
  void problem(std::string text) {
    if (problems.size() < 50) problems.push_back(std::move(text));
  }

  static std::string where(uint32_t sub, uint32_t zone) {
    return "piece " + std::to_string(sub) + " zone " + std::to_string(zone);
  }

  // A zone already set is reported as used twice under the current owner's path, and it stays set,
  // so any third claim is reported too.
  void claim(Seg s, const std::string& owner) {
    for (uint32_t z = s.zone; z < s.zone + s.count; z++) {
      if (used[s.sub][z]) problem(where(s.sub, z) + " used twice (" + owner + ")");
      used[s.sub][z] = true;
    }
  }

  // Depth above 64 and a second visit both stop the recursion. The folder's own zone is claimed as
  // a single zone and its entries are claimed from index 1 on; a file, by contrast, has every
  // segment claimed.
  void walkDir(uint32_t sub, uint32_t zone, Seg parent, const std::string& path, int depth) {
    if (depth > 64) {
      problem(path + ": folders nested too deep");
      return;
    }
    if (!visitedDirs.insert({sub, zone}).second) {
      problem(path + ": folder reached twice");
      return;
    }
    Dir d;
    int r = loadDir(v, nullptr, sub, zone, &d);
    if (r < 0) {
      problem(path + ": folder unreadable (" + std::to_string(r) + ")");
      return;
    }
    claim(Seg{zone, static_cast<uint16_t>(sub), 1}, path);
    for (size_t i = 1; i < d.inode.entries.size(); i++) claim(d.inode.entries[i], path);
    if (!(d.inode.attr() & kAttrSubdir)) problem(path + ": folder without its folder attribute");
    std::vector<Dirent> entries;
    parseDir(d.data, &entries);
    Seg self{zone, static_cast<uint16_t>(sub), 1};
    // Record 0 must start as firstRecord writes it: a 12-byte "." at offset 0, then "..".
    if (entries.size() < 2 || entries[0].name != "." || entries[0].offset != 0 || entries[1].name != ".." ||
        entries[1].offset != 12) {
      problem(path + ": no \".\" and \"..\" at the start");
    } else {
      if (entries[0].zone != self.zone || entries[0].sub != self.sub) problem(path + ": \".\" names another folder");
      if (entries[1].zone != parent.zone || entries[1].sub != parent.sub)
        problem(path + ": \"..\" names another folder than its parent");
    }
    std::set<std::string> names;
    // Children start at index 2. The names set catches duplicates within this folder only.
    for (size_t i = 2; i < entries.size(); i++) {
      const Dirent& e = entries[i];
      std::string child = (path == "/" ? "/" : path + "/") + e.name;
      if (e.name == "." || e.name == "..") {
        problem(child + ": misplaced entry");
        continue;
      }
      if (!names.insert(e.name).second) problem(child + ": name listed twice");
      // Entries outside the partition are skipped before anything indexes used[] with their zone.
      if (e.sub >= v.pieces().size() || !v.validSeg({e.zone, e.sub, 1})) {
        problem(child + ": entry points outside the partition");
        continue;
      }
      // Type nibble 1 marks a folder; self is passed down so the child's ".." can be compared with
      // it.
      if (e.type == 1) {
        walkDir(e.sub, e.zone, self, child, depth + 1);
        continue;
      }
      Inode n;
      if (loadInode(v, nullptr, e.sub, e.zone, &n) < 0) {
        problem(child + ": inode unreadable");
        continue;
      }
      if ((n.mode() >> 12) != e.type) problem(child + ": entry type differs from the inode's");
      if (n.isDir()) {
        problem(child + ": folder listed as a file");
        continue;
      }
      for (const Seg& s : n.entries) claim(s, child);
      // The size must fit the allocated zones; with 2 data zones of 8192 bytes, anything above
      // 16384 bytes is reported.
      if (n.size() > n.dataZones() * v.zoneSize()) problem(child + ": size past its zones");
    }
  }
};

}  // namespace

// The super block is found through a probe Volume using kZoneSize. The real Volume covers only the
// numSubs + 1 pieces the super block lists and uses its zone size, so pieces beyond those are
// ignored.
std::vector<std::string> check(std::shared_ptr<ApaImage> image, const std::vector<Piece>& pieces) {
  std::vector<std::string> problems;
  uint8_t primary[512], backup[512];
  Volume probe(image, pieces, kZoneSize);
  if (pieces.empty() || probe.readSectors(0, kSuperSector, 1, primary) < 0 ||
      probe.readSectors(0, kSuperSector + 1, 1, backup) < 0)
    return {"super block unreadable"};
  Super s = decodeSuper(primary);
  if (checkSuper(s, static_cast<uint32_t>(pieces.size() - 1)) < 0) return {"super block not valid"};
  if (std::memcmp(primary, backup, 512) != 0) problems.push_back("super block backup differs");
  std::vector<Piece> covered(pieces.begin(), pieces.begin() + s.numSubs + 1);
  Volume v(image, covered, s.zoneSize);
  uint32_t spz = v.sectorsPerZone();
  Block log, empty;
  emptyLogHeader(empty.data());
  // A failed read counts the same as a non-empty header.
  if (v.readBlock(0, s.log.zone * spz, &log) < 0 || log != empty) problems.push_back("journal not empty");
  Checker c{v, {}, {}, {}};
  for (uint32_t sub = 0; sub < covered.size(); sub++) {
    c.used.emplace_back(v.zones(sub), false);
    // In piece 0 everything before the end of the journal is fixed; with the log at zone 5 and
    // count 3, zones 0 through 7 are fixed. Other pieces use reservedZones.
    uint32_t fixed = sub == 0 ? s.log.zone + s.log.count : reservedZones(sub, v.zones(sub), spz, s.log.count);
    for (uint32_t z = 0; z < fixed && z < v.zones(sub); z++) c.used[sub][z] = true;
  }
  // The root is its own parent, so its ".." must name the root.
  c.walkDir(0, s.root.zone, s.root, "/", 0);
  Bitmap bm;
  if (bm.load(v, static_cast<uint32_t>(covered.size())) < 0) {
    c.problem("bitmap unreadable");
  } else {
    for (uint32_t sub = 0; sub < covered.size(); sub++) {
      uint32_t leaked = 0, unmarked = 0;
      for (uint32_t z = 0; z < v.zones(sub); z++) {
        bool marked = bm.used(sub, z);
        if (marked && !c.used[sub][z]) leaked++;
        if (!marked && c.used[sub][z]) unmarked++;
      }
      if (leaked) c.problem("piece " + std::to_string(sub) + ": " + std::to_string(leaked) + " zones marked but unused");
      if (unmarked)
        c.problem("piece " + std::to_string(sub) + ": " + std::to_string(unmarked) + " zones in use but free in the bitmap");
    }
  }
  // check's own findings come first, then the walker's.
  problems.insert(problems.end(), c.problems.begin(), c.problems.end());
  return problems;
}

}  // namespace pfs
