// A folder standing for a disc. Its files are read as they are; names match
// without regard to case. It has no sectors beyond its empty system area
// (sectors 0 to 15 read as zeros). Nothing outside the folder is reachable.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/host/disc/formats.h"
#include "platform/host/system/console_time.h"

namespace {

// Maps disc paths onto host paths below root_; lookups and listings pass each resolved path
// through inside() before using it.
class FolderDisc : public DiscMedium {
 public:
  explicit FolderDisc(std::string root) : root_(std::move(root)) {}

  // Only the 16 system-area sectors exist, zero-filled; sector 16 and above fail, so no ISO volume
  // descriptor is ever seen on a folder.
  bool readSector(uint32_t lsn, uint8_t* out) override {
    if (lsn >= 16) return false;
    std::memset(out, 0, 2048);
    return true;
  }

  // Each name is tried exactly first (lstat, so a link counts as present without being followed),
  // then by a case-insensitive scan, so "system.cnf" finds SYSTEM.CNF. An empty path gives the
  // root with an empty name.
  int lookup(const std::string& path, DiscEntry* out) override {
    std::vector<std::string> names;
    if (!splitDiscPath(path, &names)) return -2;
    std::string host = root_;
    for (const auto& name : names) {
      std::string exact = host + "/" + name;
      struct stat st {};
      if (lstat(exact.c_str(), &st) == 0) {
        host = exact;
        continue;
      }
      std::string match;
      if (!findIgnoringCase(host, name, &match)) return -2;
      host += "/" + match;
    }
    // Containment is checked once, after the whole walk, with every link resolved.
    if (!inside(host)) return -2;
    struct stat st {};
    // stat follows links, so a link inside the folder reports its target's type and size.
    if (stat(host.c_str(), &st) != 0) return -2;
    out->name = names.empty() ? std::string() : names.back();
    out->isDir = S_ISDIR(st.st_mode);
    out->size = out->isDir ? 0 : static_cast<uint64_t>(st.st_size);
    out->hostPath = host;
    consoleTimeLocal(st.st_mtime, 0, out->time);
    return 0;
  }

  // Skips entries that resolve outside the folder and anything that is neither a folder nor a
  // regular file, such as fifos, devices and broken links.
  int list(const DiscEntry& dir, std::vector<DiscEntry>* out) override {
    out->clear();
    if (!dir.isDir) return -20;
    DIR* d = opendir(dir.hostPath.c_str());
    if (!d) return -2;
    while (dirent* de = readdir(d)) {
      std::string name = de->d_name;
      if (name == "." || name == "..") continue;
      std::string host = dir.hostPath + "/" + name;
      struct stat st {};
      if (!inside(host) || stat(host.c_str(), &st) != 0) continue;
      if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
      DiscEntry e;
      e.name = name;
      e.isDir = S_ISDIR(st.st_mode);
      e.size = e.isDir ? 0 : static_cast<uint64_t>(st.st_size);
      e.hostPath = host;
      consoleTimeLocal(st.st_mtime, 0, e.time);
      out->push_back(std::move(e));
    }
    closedir(d);
    return 0;
  }

  int readFile(const DiscEntry& file, uint64_t offset, void* buf, int size) override {
    if (file.isDir) return -21;
    // The file is opened for each call; a read at the end of the file returns fewer bytes than
    // asked for.
    int fd = open(file.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -5;
    ssize_t got = pread(fd, buf, static_cast<size_t>(size), static_cast<off_t>(offset));
    close(fd);
    return got < 0 ? -5 : static_cast<int>(got);
  }

  // Walks the whole folder tree on every call.
  uint64_t totalBytes() override {
    DiscEntry root;
    root.isDir = true;
    root.hostPath = root_;
    return sizeOf(root, 0);
  }

 private:
  // Stops below depth 32, and skips links so that a linked file or folder is counted only where it
  // really lies.
  uint64_t sizeOf(const DiscEntry& dir, int depth) {
    if (depth > 32) return 0;
    std::vector<DiscEntry> entries;
    if (list(dir, &entries) < 0) return 0;
    uint64_t total = 0;
    for (const auto& e : entries) {
      struct stat st {};
      if (lstat(e.hostPath.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;  // counted where it lies
      total += e.isDir ? sizeOf(e, depth + 1) : e.size;
    }
    return total;
  }

  // Returns the first match in readdir order; when two names differ only in case, which one wins
  // depends on the directory's order.
  static bool findIgnoringCase(const std::string& folder, const std::string& name, std::string* match) {
    DIR* d = opendir(folder.c_str());
    if (!d) return false;
    bool found = false;
    while (dirent* de = readdir(d)) {
      if (discNameEquals(de->d_name, name)) {
        *match = de->d_name;
        found = true;
        break;
      }
    }
    closedir(d);
    return found;
  }

  // True when the host path, links followed, stays inside the disc folder.
  bool inside(const std::string& host) const {
    char real[PATH_MAX];
    char base[PATH_MAX];
    if (!realpath(host.c_str(), real) || !realpath(root_.c_str(), base)) return false;
    size_t n = std::strlen(base);
    // The boundary check stops root /a/disc from accepting /a/disc2; realpath fails for a missing
    // path, which gives false.
    return std::strncmp(real, base, n) == 0 && (real[n] == '\0' || real[n] == '/');
  }

  std::string root_;
};

}  // namespace

std::shared_ptr<DiscMedium> openFolderDisc(const std::string& folderPath) {
  std::string root = folderPath;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return std::make_shared<FolderDisc>(root);
}
