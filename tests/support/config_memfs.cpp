/*
 * An in-memory device registered under a name while its MemFs lives. Files and folders live in the
 * MemFs maps under keys like "0:/a/b". The device's open, remove, rename and dopen read and change
 * those maps, and put, mkdir, has and get let tests seed and inspect them. shortWriteBy makes each
 * write keep fewer bytes than it was asked to.
 */
#include "support/config_memfs.h"

#include <algorithm>
#include <cstring>

#include "platform/host/fileio/device.h"

namespace {

// Makes both sides agree on keys: a leading slash is added, and trailing slashes are dropped
// except for a lone "/". Unit 0 with "a/b/" gives "0:/a/b", and "" gives "0:/".
std::string keyOf(int unit, const std::string& path) {
  std::string p = path;
  if (p.empty() || p[0] != '/') p = "/" + p;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return std::to_string(unit) + ":" + p;
}

struct MemFile : DeviceFile {
  MemFs* fs;
  std::string key;
  bool writable;
  int64_t pos = 0;
  MemFile(MemFs* f, std::string k, bool w) : fs(f), key(std::move(k)), writable(w) {}
  int read(void* buf, int n) override {
    // The file is looked up on every call, so bytes changed through put or another handle are
    // seen.
    const std::string& data = fs->files[key];
    int64_t left = std::max<int64_t>(0, int64_t(data.size()) - pos);
    int take = int(std::min<int64_t>(left, n));
    std::memcpy(buf, data.data() + pos, size_t(take));
    pos += take;
    return take;
  }
  int write(const void* buf, int n) override {
    if (!writable) return FIO_EBADF;
    // With n 10 and shortWriteBy 3, 7 bytes are kept and 7 is returned.
    int keep = std::max(0, n - fs->shortWriteBy);
    std::string& data = fs->files[key];
    // A write after a seek past the end grows the file and zero-fills the gap.
    if (int64_t(data.size()) < pos + keep) data.resize(size_t(pos + keep));
    std::memcpy(data.data() + pos, buf, size_t(keep));
    pos += keep;
    return keep;
  }
  int64_t lseek(int64_t offset, int whence) override {
    // Any whence other than SET or CUR counts from the end.
    int64_t base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? pos : int64_t(fs->files[key].size());
    // A negative target fails and leaves pos unchanged.
    if (base + offset < 0) return FIO_EINVAL;
    pos = base + offset;
    return pos;
  }
};

struct MemFolder : DeviceFile {
  // Every folder lists as empty.
  int dread(IoDirent*) override { return 0; }
};

struct MemDevice : Device {
  MemFs* fs;
  explicit MemDevice(MemFs* f) : fs(f) {}
  // "0:/a/b" gives "0:/a". "0:/a" gives "0:", which becomes "0:/", the device root.
  std::string parentOf(const std::string& key) {
    size_t slash = key.rfind('/');
    std::string parent = key.substr(0, slash);
    return parent.back() == ':' ? parent + "/" : parent;
  }
  bool folderExists(const std::string& key) {
    // A key ending in ":/" always exists; any other folder exists only if mkdir added it.
    return key.size() >= 3 && key.compare(key.size() - 2, 2, ":/") == 0 ? true : fs->folders.count(key) > 0;
  }
  int open(int unit, const char* path, int flags, int, std::unique_ptr<DeviceFile>* out) override {
    std::string key = keyOf(unit, path);
    if (fs->folders.count(key)) return FIO_EISDIR;
    bool exists = fs->files.count(key) > 0;
    if (!exists) {
      if (!(flags & FIO_O_CREAT)) return FIO_ENOENT;
      // Creating needs an existing parent, so "0:/x/f" needs mkdir of x first.
      if (!folderExists(parentOf(key))) return FIO_ENOENT;
      fs->files[key] = "";
    } else if (flags & FIO_O_TRUNC) {
      fs->files[key].clear();
    }
    *out = std::make_unique<MemFile>(fs, key, (flags & 3) != FIO_O_RDONLY);
    return 0;
  }
  // Only files are removed; folder keys stay.
  int remove(int unit, const char* path) override { return fs->files.erase(keyOf(unit, path)) ? 0 : FIO_ENOENT; }
  int rename(int unit, const char* from, const char* to) override {
    auto it = fs->files.find(keyOf(unit, from));
    if (it == fs->files.end()) return FIO_ENOENT;
    const std::string key = keyOf(unit, to);
    // An existing target and a missing parent both report FIO_EEXIST.
    if (fs->files.count(key) || !folderExists(parentOf(key))) return FIO_EEXIST;
    fs->files[key] = std::move(it->second);
    fs->files.erase(keyOf(unit, from));
    return 0;
  }
  int dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) override {
    if (!folderExists(keyOf(unit, path))) return FIO_ENOENT;
    *out = std::make_unique<MemFolder>();
    return 0;
  }
};

}  // namespace

// The device keeps this pointer; the destructor unregisters it.
MemFs::MemFs(const std::string& n) : name(n) { registerDevice(name, std::make_shared<MemDevice>(this)); }
MemFs::~MemFs() { unregisterDevice(name); }

void MemFs::put(int unit, const std::string& path, const std::string& bytes) { files[keyOf(unit, path)] = bytes; }
void MemFs::mkdir(int unit, const std::string& path) { folders.insert(keyOf(unit, path)); }
bool MemFs::has(int unit, const std::string& path) const { return files.count(keyOf(unit, path)) > 0; }
// A missing file reads as ""; has tells it apart from an empty file.
std::string MemFs::get(int unit, const std::string& path) const {
  auto it = files.find(keyOf(unit, path));
  return it == files.end() ? std::string() : it->second;
}
