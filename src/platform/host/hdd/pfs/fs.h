// A mounted PFS file system: the super block, the bitmaps in memory, the
// inodes open files share, and the operations of the file I/O service. Every
// operation reads and checks what it needs before it changes anything, and
// writes its metadata as one transaction after the file data; a file system
// that cannot be read is never written.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/host/fileio/device.h"
#include "platform/host/hdd/pfs/dir.h"

namespace pfs {

class Fs;

// An inode open through one or more descriptors: they share this copy.
struct Node {
  Inode inode;
  int writers = 0;
};

// A descriptor of the file system; closing all files finishes and detaches it.
class Handle : public DeviceFile {
 public:
  virtual void finish() = 0;
};

class Fs : public std::enable_shared_from_this<Fs> {
 public:
  // Reads the file system of the partition's pieces. Nothing is written
  // unless it reads soundly; then a pending journal is replayed and new
  // sub-partitions are adopted (writable mounts only).
  static int mount(std::shared_ptr<ApaImage> image, std::vector<Piece> pieces, bool writable,
                   std::shared_ptr<Fs>* out);
  ~Fs();

  bool writable() const { return writable_; }
  // A read-only mount becomes writable (when the image allows it and no
  // journal is held in memory only).
  int makeWritable();

  int open(const std::string& path, int flags, int mode, std::unique_ptr<DeviceFile>* out);
  int dopen(const std::string& path, std::unique_ptr<DeviceFile>* out);
  int getstat(const std::string& path, IoStat* st);
  int chstat(const std::string& path, const IoStat* st, unsigned mask);
  int mkdir(const std::string& path, int mode);
  int rmdir(const std::string& path);
  int remove(const std::string& path);
  int rename(const std::string& from, const std::string& to);

  uint32_t zoneSize() const { return super_.zoneSize; }
  uint64_t freeZones() const { return bitmap_.freeZones(); }
  const Super& super() const { return super_; }
  Volume& volume() { return *vol_; }
  Bitmap& bitmap() { return bitmap_; }

  size_t openCount() const { return handles_.size(); }
  // Finishes every open file and folder; their next call fails with -9.
  void closeAll();
  void attach(Handle* h) { handles_.insert(h); }
  void detach(Handle* h) { handles_.erase(h); }
  bool attached(Handle* h) const { return handles_.count(h) != 0; }

  // Writes a transaction with the bitmap's changes; on failure they are undone.
  int apply(Txn& txn);
  std::shared_ptr<Node> nodeOf(const Inode& loaded);
  // The inode at ref as open files see it, or read from the disk.
  int inodeAt(uint32_t sub, uint32_t zone, Inode* out);
  void stamp(uint8_t now[8]) const;

 private:
  struct Found {
    Dir parent;
    std::string leaf;
    bool exists = false;
    Dirent entry;
  };
  // A directory read to look a name up, or on the way to a change: a change
  // reads only directories whose every entry points inside the file system.
  enum class Use { Look, Change };
  int readDir(uint32_t sub, uint32_t zone, Use use, Dir* out);
  // The directory that holds the path's last name; -2/-20 when a folder is missing.
  int findParent(const std::string& path, Found* out, bool forNew, Use use);
  int walk(const std::vector<std::string>& names, Dir* out, Use use);
  void refreshNode(const Inode& n);

  std::unique_ptr<Volume> vol_;
  Super super_;
  Bitmap bitmap_;
  bool writable_ = false;
  bool overlaid_ = false;
  std::map<std::pair<uint32_t, uint32_t>, std::weak_ptr<Node>> nodes_;
  std::set<Handle*> handles_;
};

// Console status of an inode.
void fillStat(const Inode& n, IoStat* st);

}  // namespace pfs
