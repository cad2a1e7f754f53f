// Hard-disk images: the partition table and the PFS file systems inside the
// partitions. A formatted disk whose first PFS holds a few files is edited by
// the input, read (table, mounts without writing, walks, reads, the
// consistency check) and put back as it was for the next input.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "platform/host/fileio/device.h"
#include "platform/host/hdd/image.h"
#include "platform/host/hdd/pfs/check.h"
#include "platform/host/hdd/pfs/fs.h"
#include "platform/host/hdd/pfs/layout.h"
#include "platform/host/hdd/pfs/mkfs.h"
#include "support/console_root.h"
#include "support/patches.h"

namespace {

// The image shared by every input, and the byte ranges that patches may aim at. disk() fills both
// once.
struct Disk {
  std::shared_ptr<ApaImage> image = std::make_shared<ApaImage>();
  std::vector<fuzz::Area> areas;
};

// Creates or truncates path and fills it with size copies of one byte value. If the open fails,
// the file system is left as it was.
void writeFile(pfs::Fs& fs, const std::string& path, size_t size) {
  std::unique_ptr<DeviceFile> file;
  if (fs.open(path, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC, 0666, &file) < 0) return;
  std::vector<uint8_t> data(size, 0xA5);
  file->write(data.data(), int(data.size()));
  file->close();
}

// Built on the first call only. A 4 GiB image is created; every partition block gets a 1024-byte
// area at its start, and the first two main PFS partitions also get a 256 KiB area from
// kSuperSector on.
Disk& disk() {
  static Disk d = [] {
    Disk made;
    const std::string path = fuzz::scratchFolder() + "/hdd0.img";
    // Without an image no input can be tested, so the run stops here.
    if (apaCreateImage(path, 4ULL << 30) < 0 || made.image->open(path) < 0) {
      std::fprintf(stderr, "varrow fuzz: cannot make the disk image\n");
      std::abort();
    }
    ApaDisk table;
    // The chain is read back to find where each partition starts, in 512-byte sectors.
    apaLoad(*made.image, &table);
    int used = 0;
    for (size_t i = 0; i < table.chain.size(); ++i) {
      const ApaBlock& b = table.chain[i];
      made.areas.push_back({uint64_t(b.start()) * 512, 1024});
      // Non-main or non-PFS blocks still keep their 1024-byte area. The post-increment lets two
      // PFS blocks through (used becomes 1, then 2); a third sees 2 >= 2 and is skipped.
      if (!b.isMain() || b.type() != APA_TYPE_PFS || used++ >= 2) continue;
      // The super block, bitmap and root of the file system.
      made.areas.push_back({(uint64_t(b.start()) + pfs::kSuperSector) * 512, 256 * 1024});
      // Only the first PFS is mounted with true and given the seed tree: /FZ with a 10-byte file,
      // a 9000-byte file and /FZ/SUB/x.
      if (used == 1) {
        std::shared_ptr<pfs::Fs> fs;
        if (pfs::Fs::mount(made.image, pfs::piecesOf(table, int(i)), true, &fs) == 0) {
          fs->mkdir("/FZ", 0777);
          writeFile(*fs, "/FZ/small", 10);
          writeFile(*fs, "/FZ/zone", 9000);
          fs->mkdir("/FZ/SUB", 0777);
          writeFile(*fs, "/FZ/SUB/x", 100);
        }
      }
    }
    // Puts the seed files on the image before any input edits it.
    made.image->flush();
    return made;
  }();
  return d;
}

// Lists a folder and closes it before visiting the children. Folders are followed to depth 8; each
// file gets a getstat and one read of up to 16384 bytes. The budget is shared by the whole walk
// and drops once per entry read, so after 2000 every later dread loop stops at once.
void walk(pfs::Fs& fs, const std::string& path, int depth, int* budget) {
  std::unique_ptr<DeviceFile> dir;
  if (depth > 8 || fs.dopen(path, &dir) < 0) return;
  IoDirent entry;
  std::vector<std::pair<std::string, bool>> children;
  while (--*budget > 0 && dir->dread(&entry) > 0) {
    std::string name(entry.name);
    // These would lead back into the same folder or its parent.
    if (name == "." || name == "..") continue;
    children.emplace_back(name, (entry.stat.mode & FIO_S_IFMT) == FIO_S_IFDIR);
  }
  dir->close();
  for (const auto& [name, folder] : children) {
    // Children of the root become "/name" rather than "//name".
    const std::string child = (path == "/" ? "" : path) + "/" + name;
    if (folder) {
      walk(fs, child, depth + 1, budget);
      continue;
    }
    IoStat st;
    fs.getstat(child, &st);
    std::unique_ptr<DeviceFile> file;
    if (fs.open(child, FIO_O_RDONLY, 0, &file) < 0) continue;
    // Static, so the 16 KiB buffer is not on the stack of each recursion level.
    static uint8_t buf[16384];
    file->read(buf, sizeof buf);
    file->close();
  }
}

}  // namespace

// Patches the shared image byte by byte and reads every main PFS partition that the patched table
// shows. It then writes the old bytes back so the next input starts from the same image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Disk& d = disk();
  // Keep what the input overwrites, to put it back afterwards.
  std::map<uint64_t, uint8_t> saved;
  fuzz::forEachPatch({data, size}, d.areas, [&](uint64_t offset, std::span<const uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      uint8_t old = 0;
      // A byte whose read fails is neither patched nor recorded.
      if (d.image->readAt(offset + i, 1, &old) < 0) continue;
      // emplace keeps the first old value when patches overlap, so restoring gives the bytes from
      // before this input, not an earlier patch's.
      saved.emplace(offset + i, old);
      d.image->writeAt(offset + i, 1, &bytes[i]);
    }
  });
  ApaDisk table;
  // Only a table that loads as Formatted is mounted, but the restore below runs in every case.
  if (apaLoad(*d.image, &table) == ApaState::Formatted) {
    for (size_t i = 0; i < table.chain.size(); ++i) {
      const ApaBlock& b = table.chain[i];
      if (!b.isMain() || b.type() != APA_TYPE_PFS) continue;
      auto pieces = pfs::piecesOf(table, int(i));
      std::shared_ptr<pfs::Fs> fs;
      // Mounted with false. check runs on the pieces even when the mount fails.
      if (pfs::Fs::mount(d.image, pieces, false, &fs) == 0) {
        int budget = 2000;
        walk(*fs, "/", 0, &budget);
        fs->freeZones();
      }
      pfs::check(d.image, pieces);
    }
  }
  // Writes back every saved byte, in ascending offset order.
  for (const auto& [offset, old] : saved) d.image->writeAt(offset, 1, &old);
  return 0;
}
