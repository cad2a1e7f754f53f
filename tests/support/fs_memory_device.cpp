/*
 * A map-backed, read-only device for tests. Every path is normalised to forward slashes, a leading
 * slash and no trailing slash, so "A\\B/" and "/A/B" name the same node. open copies a file's
 * bytes into a MemoryFile with its own position, and dopen builds a MemoryFolder list of the
 * direct children. mount, umount and devctl only record their calls for later checks.
 * installMemoryDevice hands out a shared instance, so the test can keep adding nodes after
 * registration.
 */
#include "support/fs_memory_device.h"

#include <algorithm>
#include <cstring>

namespace {

std::string normalise(const char* path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  // An empty path becomes "/", and the trim loop below stops at one character, so "/" itself
  // survives.
  if (p.empty() || p[0] != '/') p.insert(p.begin(), '/');
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

struct MemoryFile : DeviceFile {
  std::string data;
  int64_t pos = 0;
  int read(void* buf, int size) override {
    if (pos >= static_cast<int64_t>(data.size())) return 0;
    // Copies at most what is left after pos: with 10 bytes and pos 8, a 100-byte request copies 2,
    // and the next read returns 0.
    int n = std::min<int64_t>(size, static_cast<int64_t>(data.size()) - pos);
    std::memcpy(buf, data.data() + pos, n);
    pos += n;
    return n;
  }
  int64_t lseek(int64_t offset, int whence) override {
    // Any whence other than SET or CUR counts from the end; a target before the start returns
    // FIO_EINVAL and leaves pos unchanged.
    int64_t base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? pos : static_cast<int64_t>(data.size());
    if (base + offset < 0) return FIO_EINVAL;
    return pos = base + offset;
  }
};

struct MemoryFolder : DeviceFile {
  std::vector<IoDirent> entries;
  size_t next = 0;
  int dread(IoDirent* entry) override {
    if (next >= entries.size()) return 0;
    *entry = entries[next++];
    return 1;
  }
};

}  // namespace

void MemoryDevice::addFolder(const std::string& path, uint32_t mode) {
  Node& n = nodes[normalise(path.c_str())];
  n.folder = true;
  n.stat.mode = mode;
}

void MemoryDevice::addFile(const std::string& path, const std::string& data, uint32_t mode) {
  Node& n = nodes[normalise(path.c_str())];
  n.folder = false;
  n.data = data;
  n.stat.mode = mode;
  n.stat.size = static_cast<uint32_t>(data.size());
}

int MemoryDevice::open(int, const char* path, int flags, int, std::unique_ptr<DeviceFile>* file) {
  auto it = nodes.find(normalise(path));
  if (it == nodes.end()) return FIO_ENOENT;
  if (it->second.folder) return FIO_EISDIR;
  // Any access mode other than read-only is refused with FIO_EROFS.
  if ((flags & FIO_O_RDWR) != FIO_O_RDONLY) return FIO_EROFS;
  auto f = std::make_unique<MemoryFile>();
  // The open file holds its own copy of the bytes, so later addFile calls do not change what it
  // reads.
  f->data = it->second.data;
  *file = std::move(f);
  return 0;
}

int MemoryDevice::dopen(int, const char* path, std::unique_ptr<DeviceFile>* file) {
  const std::string folder = normalise(path);
  // The root needs no node of its own; any other folder must exist as a folder node.
  if (folder != "/") {
    auto it = nodes.find(folder);
    if (it == nodes.end()) return FIO_ENOENT;
    if (!it->second.folder) return FIO_ENOTDIR;
  }
  auto f = std::make_unique<MemoryFolder>();
  // Every listing starts with "." and "..", both marked as folders with all other stat fields
  // zero.
  IoDirent dot{};
  dot.stat.mode = FIO_S_IFDIR;
  std::strcpy(dot.name, ".");
  f->entries.push_back(dot);
  std::strcpy(dot.name, "..");
  f->entries.push_back(dot);
  const std::string prefix = folder == "/" ? "/" : folder + "/";
  for (const auto& [p, node] : nodes) {
    if (p.size() <= prefix.size() || p.compare(0, prefix.size(), prefix) != 0) continue;
    // Keeps only direct children: with prefix "/A/", "/A/B" is listed but "/A/B/C" is skipped. The
    // map is ordered, so entries come out in the byte order of their paths.
    if (p.find('/', prefix.size()) != std::string::npos) continue;
    IoDirent e{};
    e.stat = node.stat;
    // Names longer than the entry's name buffer are cut short by snprintf.
    std::snprintf(e.name, sizeof e.name, "%s", p.c_str() + prefix.size());
    f->entries.push_back(e);
  }
  *file = std::move(f);
  return 0;
}

int MemoryDevice::getstat(int, const char* path, IoStat* stat) {
  const std::string p = normalise(path);
  if (p == "/") {
    *stat = IoStat{};
    stat->mode = FIO_S_IFDIR;
    return 0;
  }
  auto it = nodes.find(p);
  if (it == nodes.end()) return FIO_ENOENT;
  *stat = it->second.stat;
  return 0;
}

int MemoryDevice::remove(int, const char* path) {
  auto it = nodes.find(normalise(path));
  // Folders cannot be removed and return FIO_ENOENT, the same as a missing path.
  if (it == nodes.end() || it->second.folder) return FIO_ENOENT;
  nodes.erase(it);
  return 0;
}

int MemoryDevice::mount(int unit, const char* blockDevice, int) {
  // A refused block device fails before the busy check, and neither failure is counted in
  // mountCalls.
  if (refused.count(blockDevice)) return FIO_EIO;
  if (mounted.count(unit)) return FIO_EBUSY;
  mountCalls++;
  mounted[unit] = blockDevice;
  return 0;
}

int MemoryDevice::umount(int unit) {
  // Every call is counted, including calls for units that were not mounted.
  umountCalls++;
  return mounted.erase(unit) ? 0 : FIO_ENOENT;
}

int MemoryDevice::devctl(int unit, const char*, int cmd, void*, unsigned, void*, unsigned) {
  char text[32];
  // Each call is logged as "unit:cmd" with cmd in hex: unit 1 with command 0x4801 logs "1:4801".
  std::snprintf(text, sizeof text, "%d:%x", unit, cmd);
  devctls.push_back(text);
  return 0;
}

std::shared_ptr<MemoryDevice> installMemoryDevice(const std::string& name) {
  auto device = std::make_shared<MemoryDevice>();
  registerDevice(name, device);
  return device;
}
