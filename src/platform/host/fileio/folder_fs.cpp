/*
 * Serves one host folder as a console medium. Each request splits the device path with the
 * confinement helpers, obtains the folder's root descriptor (reopened when a different folder now
 * stands at the path), and resolves names beneath it. Open files and folders keep the FolderFs
 * alive through a shared pointer, report fileOpened and fileClosed, and remember the generation
 * they opened under; once it moves on, their next call closes the host file and answers FIO_EBADF.
 * Each public request holds a RequestScope, so requestDone runs on every return path. With a
 * quota, writes reserve growth against capacity, and truncation or removal drop the cached usage
 * so it is recounted from the tree.
 */
#include "platform/host/fileio/folder_fs.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/host/fileio/held_files.h"
#include "platform/host/system/console_time.h"

namespace {

// The access part is the flags masked by FIO_O_RDWR: a value equal to FIO_O_RDWR maps to O_RDWR,
// FIO_O_WRONLY maps to O_WRONLY, and anything else to O_RDONLY. Besides access, only create,
// truncate, exclusive and append carry over.
int hostOpenFlags(int flags) {
  int acc = flags & FIO_O_RDWR;
  int o = acc == FIO_O_RDWR ? O_RDWR : acc == FIO_O_WRONLY ? O_WRONLY : O_RDONLY;
  if (flags & FIO_O_CREAT) o |= O_CREAT;
  if (flags & FIO_O_TRUNC) o |= O_TRUNC;
  if (flags & FIO_O_EXCL) o |= O_EXCL;
  if (flags & FIO_O_APPEND) o |= O_APPEND;
  return o;
}

// A file held by a mount (a mounted card image) is neither written, removed nor renamed.
bool held(const struct stat& st) {
  // The key is device and inode, so a held image is recognised under any name or link. Non-regular
  // entries are never looked up.
  return S_ISREG(st.st_mode) &&
         hostFileHeld({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
}

// A request counts as writing when it has the write bit or would create, truncate or append. Only
// such opens pay for the held-file check.
bool writes(int flags) {
  return (flags & FIO_O_WRONLY) || (flags & (FIO_O_CREAT | FIO_O_TRUNC | FIO_O_APPEND));
}

// Every request ends with this: the root goes unless a file keeps it.
struct RequestScope {
  FolderFs* fs;
  ~RequestScope() { fs->requestDone(); }
};

// Birth time is requested too, and fillStat falls back to modification time when the host leaves
// it out of the mask.
int statxAt(int dirFd, const char* name, int at, struct statx* sx) {
  if (::statx(dirFd, name, at, STATX_BASIC_STATS | STATX_BTIME, sx) != 0) return confineError(errno);
  return 0;
}

// An open file of the folder.
class FolderFile : public DeviceFile {
 public:
  // The generation is captured here, so a file opened after an earlier close-all is not stale.
  FolderFile(std::shared_ptr<FolderFs> fs, HostFd fd, std::string rel)
      : fs_(std::move(fs)), fd_(std::move(fd)), rel_(std::move(rel)), generation_(fs_->generation()) {
    fs_->fileOpened();
  }
  ~FolderFile() override { fs_->fileClosed(); }

  int read(void* buf, int size) override {
    if (stale()) return FIO_EBADF;
    if (size < 0) return FIO_EINVAL;
    ssize_t n = ::read(fd_.get(), buf, static_cast<size_t>(size));
    return n < 0 ? confineError(errno) : static_cast<int>(n);
  }

  // With a quota, growth is how far this write would push the end of file, and it is reserved
  // before writing. Example: a 1000-byte file at position 900 writing 300 reserves 200; if only
  // 250 bytes are written, grown is 150 and 50 are handed back. With O_APPEND the write lands at
  // the end, so pos becomes the current size.
  int write(const void* buf, int size) override {
    if (stale()) return FIO_EBADF;
    if (size < 0) return FIO_EINVAL;
    int64_t growth = 0;
    off_t pos = 0, oldSize = 0;
    if (fs_->options().quota) {
      struct stat st;
      if (::fstat(fd_.get(), &st) != 0) return confineError(errno);
      pos = ::lseek(fd_.get(), 0, SEEK_CUR);
      if (::fcntl(fd_.get(), F_GETFL) & O_APPEND) pos = st.st_size;
      oldSize = st.st_size;
      growth = static_cast<int64_t>(pos) + size - st.st_size;
      if (growth > 0 && !fs_->reserve(growth)) return FIO_ENOSPC;
    }
    ssize_t n = ::write(fd_.get(), buf, static_cast<size_t>(size));
    if (growth > 0) {
      // Give back what a failed or short write did not use.
      int64_t grown = n < 0 ? 0 : std::max<int64_t>(0, static_cast<int64_t>(pos) + n - oldSize);
      fs_->unreserve(growth - grown);
    }
    return n < 0 ? confineError(errno) : static_cast<int>(n);
  }

  // Console seek origins are mapped to host ones, and an unknown origin gives FIO_EINVAL without
  // calling the host.
  int64_t lseek(int64_t offset, int whence) override {
    if (stale()) return FIO_EBADF;
    int w = whence == FIO_SEEK_SET ? SEEK_SET : whence == FIO_SEEK_CUR ? SEEK_CUR
          : whence == FIO_SEEK_END ? SEEK_END : -1;
    if (w < 0) return FIO_EINVAL;
    off_t r = ::lseek(fd_.get(), static_cast<off_t>(offset), w);
    return r < 0 ? confineError(errno) : static_cast<int64_t>(r);
  }

  bool hostFile(HostFileId* out) override { return fd_.valid() && hostFileIdOf(fd_.get(), out); }

  // Without a length, the argument is read as a string of at most 1025 bytes.
  int ioctl(int cmd, void* arg) override { return control(cmd, static_cast<const char*>(arg), ~0u); }
  int ioctl2(int cmd, void* arg, unsigned argLen, void*, unsigned) override {
    return control(cmd, static_cast<const char*>(arg), argLen);
  }

 protected:
  // The descriptor control that renames the open entry: arg is the new path.
  int control(int cmd, const char* arg, unsigned argLen) {
    if (stale()) return FIO_EBADF;
    if (fs_->options().renameControl < 0 || static_cast<uint32_t>(cmd) != fs_->options().renameControl)
      return FIO_EINVAL;
    if (!arg) return FIO_EINVAL;
    std::string target(arg, strnlen(arg, argLen == ~0u ? 1025 : argLen));
    return fs_->rename(rel_.c_str(), target.c_str());
  }

  // True (and the host file closed) once the file system closed all its files.
  bool stale() {
    if (generation_ == fs_->generation()) return false;
    fd_ = HostFd();
    return true;
  }

  std::shared_ptr<FolderFs> fs_;
  HostFd fd_;
  std::string rel_;
  uint64_t generation_;
};

// An open folder: its entries, "." and ".." first, as the console's devices report them.
class FolderDir : public FolderFile {
 public:
  // The base is given an empty HostFd, and this descriptor is released, because the DIR from
  // fdopendir now owns it and closedir in the destructor closes it.
  FolderDir(std::shared_ptr<FolderFs> fs, HostFd fd, std::string rel, DIR* dir)
      : FolderFile(std::move(fs), HostFd(), std::move(rel)), dir_(dir) {
    (void)fd.release();  // owned by dir
  }
  ~FolderDir() override { ::closedir(dir_); }
  int read(void*, int) override { return FIO_EISDIR; }
  int write(const void*, int) override { return FIO_EISDIR; }
  int64_t lseek(int64_t, int) override { return FIO_EISDIR; }

  // Entries it will not report are skipped: names that do not fit the name field, entries whose
  // statx fails, links that leave the medium or lead to neither a file nor a folder, and other
  // types such as sockets. A null readdir gives 0 at the end, or a console error when errno shows
  // a failure.
  int dread(IoDirent* entry) override {
    if (stale()) return FIO_EBADF;
    for (;;) {
      // errno is cleared so the end of the folder (null with errno 0) can be told apart from a
      // failure.
      errno = 0;
      dirent* e = ::readdir(dir_);
      if (!e) return errno ? confineError(errno) : 0;
      std::memset(entry, 0, sizeof *entry);
      size_t len = strlen(e->d_name);
      if (len >= sizeof entry->name) continue;
      struct statx sx;
      if (statxAt(::dirfd(dir_), e->d_name, AT_SYMLINK_NOFOLLOW, &sx) != 0) continue;
      if (S_ISLNK(sx.stx_mode) && !linkStaysInside(e->d_name)) continue;
      if (!S_ISDIR(sx.stx_mode) && !S_ISREG(sx.stx_mode) && !S_ISLNK(sx.stx_mode)) continue;
      fs_->fillStat(sx, &entry->stat);
      std::memcpy(entry->name, e->d_name, len + 1);
      return 1;
    }
  }

 private:
  // A link is listed as a link (never as what it points to, so that deleting
  // a folder removes its links and not their targets), and only when it leads
  // to a file or folder inside the medium.
  bool linkStaysInside(const char* name) {
    // The link is resolved from the root through the folder's own path plus its name, so a target
    // outside the medium, or a loop, fails confineOpen and the entry is hidden.
    HostFd target;
    int root;
    if (fs_->root(&root) < 0) return false;
    std::vector<std::string> names;
    if (confineSplit(rel_, fs_->options().rules, &names) < 0) return false;
    names.push_back(name);
    if (confineOpen(root, names, O_PATH, 0, &target) < 0) return false;
    struct statx sx;
    return statxAt(target.get(), "", AT_EMPTY_PATH, &sx) == 0 && (S_ISDIR(sx.stx_mode) || S_ISREG(sx.stx_mode));
  }
  DIR* dir_;
};

}  // namespace

FolderFs::FolderFs(std::string hostFolder, FolderFsOptions options)
    : folder_(std::move(hostFolder)), options_(std::move(options)) {}

// Size is filled only for regular files, split into 32-bit halves: 5 GiB (0x140000000) gives size
// 0x40000000 and hisize 1. Only the nine permission bits of the host mode are kept, and years
// count from 1900 when the option asks for it.
void FolderFs::fillStat(const struct statx& sx, IoStat* st) const {
  std::memset(st, 0, sizeof *st);
  uint32_t type = S_ISDIR(sx.stx_mode)   ? uint32_t{FIO_S_IFDIR}
                  : S_ISREG(sx.stx_mode) ? uint32_t{FIO_S_IFREG}
                  : S_ISLNK(sx.stx_mode) ? uint32_t{FIO_S_IFLNK}
                                         : 0u;
  st->mode = type | (sx.stx_mode & 0777);
  if (type == FIO_S_IFREG) {
    st->size = static_cast<uint32_t>(sx.stx_size);
    st->hisize = static_cast<uint32_t>(sx.stx_size >> 32);
  }
  int base = options_.yearsFrom1900 ? 1900 : 0;
  int64_t created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
  consoleTimeLocal(created, base, st->ctime);
  consoleTimeLocal(sx.stx_atime.tv_sec, base, st->atime);
  consoleTimeLocal(sx.stx_mtime.tv_sec, base, st->mtime);
}

// The path is checked with stat on every request. When it is missing or not a folder, the kept
// descriptor is dropped, and a nonzero absentError replaces the host error. The kept descriptor is
// reused only while the folder at the path has the same device and inode. Otherwise it is
// reopened, and its identity is read from the new descriptor.
int FolderFs::root(int* fd) {
  struct stat st;
  const int found = ::stat(folder_.c_str(), &st) != 0 ? confineError(errno) : S_ISDIR(st.st_mode) ? 0 : FIO_ENOTDIR;
  if (found < 0) {
    root_ = HostFd();
    return options_.absentError ? options_.absentError : found;
  }
  if (!root_.valid() || static_cast<uint64_t>(st.st_dev) != rootDev_ || static_cast<uint64_t>(st.st_ino) != rootIno_) {
    // Another folder now stands at the path: the kept one is let go.
    root_ = HostFd();
    int r = confineOpenRoot(folder_, &root_);
    if (r == 0 && ::fstat(root_.get(), &st) != 0) r = confineError(errno);
    if (r < 0) {
      root_ = HostFd();
      return r;
    }
    rootDev_ = static_cast<uint64_t>(st.st_dev);
    rootIno_ = static_cast<uint64_t>(st.st_ino);
  }
  *fd = root_.get();
  return 0;
}

// Splitting comes first, so a refused path, such as one holding "..", fails before the host is
// touched.
int FolderFs::resolve(const char* path, std::vector<std::string>* names, int* root) {
  if (!path) return FIO_EINVAL;
  int r = confineSplit(path, options_.rules, names);
  if (r < 0) return r;
  return this->root(root);
}

int FolderFs::open(const char* path, int flags, int, std::unique_ptr<DeviceFile>* out) {
  RequestScope scope{this};
  std::vector<std::string> names;
  HostFd fd;
  int root;
  int r = resolve(path, &names, &root);
  if (r < 0) return r;
  if (names.empty()) return FIO_EISDIR;
  // A name the medium cannot store is refused for creation only when no entry of that name already
  // exists beneath the root.
  if ((flags & FIO_O_CREAT) && (r = confineNewName(names.back(), options_.rules)) < 0) {
    // An existing file of that name (put there by the host) can still be opened.
    if (confineOpen(root, names, O_PATH, 0, &fd) < 0) return r;
  }
  // anyHostFileHeld is checked first, so the lookup is skipped entirely while nothing is held.
  if (writes(flags) && anyHostFileHeld()) {
    // Looked at before opening: opening may already truncate it.
    HostFd existing;
    struct stat st;
    if (confineOpen(root, names, O_PATH, 0, &existing) == 0 && ::fstat(existing.get(), &st) == 0 &&
        held(st))
      return FIO_EBUSY;
  }
  // Truncation shrinks the file without going through unreserve, so the cached usage is dropped
  // and recounted at the next reservation.
  if ((flags & FIO_O_TRUNC) && options_.quota) forgetUsage();
  // Files are created with 0666 whatever mode the caller passed, and the host umask then applies.
  r = confineOpen(root, names, hostOpenFlags(flags), 0666, &fd);
  if (r < 0) return r;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return confineError(errno);
  if (S_ISDIR(st.st_mode)) return FIO_EISDIR;
  // Anything that is neither a file nor a folder, such as a fifo or device node, is refused.
  if (!S_ISREG(st.st_mode)) return FIO_EACCES;
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  *out = std::make_unique<FolderFile>(shared_from_this(), std::move(fd), confineJoin(names));
  return 0;
}

int FolderFs::dopen(const char* path, std::unique_ptr<DeviceFile>* out) {
  RequestScope scope{this};
  std::vector<std::string> names;
  HostFd fd;
  int root;
  int r = resolve(path, &names, &root);
  if (r < 0) return r;
  // With no names the root folder itself is opened, so "host:" and "mass0:/" list the medium's top
  // level.
  r = confineOpen(root, names, O_RDONLY | O_DIRECTORY, 0, &fd);
  if (r < 0) return r;
  DIR* dir = ::fdopendir(fd.get());
  if (!dir) return confineError(errno);
  *out = std::make_unique<FolderDir>(shared_from_this(), std::move(fd), confineJoin(names), dir);
  return 0;
}

int FolderFs::getstat(const char* path, IoStat* stat) {
  RequestScope scope{this};
  std::vector<std::string> names;
  HostFd fd;
  int root;
  int r = resolve(path, &names, &root);
  if (r < 0) return r;
  // confineOpen follows links that stay inside, so the status describes what a path's link points
  // to.
  r = confineOpen(root, names, O_PATH, 0, &fd);
  if (r < 0) return r;
  struct statx sx;
  r = statxAt(fd.get(), "", AT_EMPTY_PATH, &sx);
  if (r < 0) return r;
  fillStat(sx, stat);
  return 0;
}

// The file is opened read-only, so a file the host will not let us read cannot have its status
// changed. A time not in the mask stays UTIME_OMIT. A mode change always keeps owner read and
// write, so 0444 becomes 0644.
int FolderFs::chstat(const char* path, const IoStat* stat, unsigned mask) {
  RequestScope scope{this};
  std::vector<std::string> names;
  HostFd fd;
  int root;
  int r = resolve(path, &names, &root);
  if (r < 0) return r;
  r = confineOpen(root, names, O_RDONLY, 0, &fd);
  if (r < 0) return r;
  int base = options_.yearsFrom1900 ? 1900 : 0;
  struct timespec ts[2];
  ts[0].tv_nsec = ts[1].tv_nsec = UTIME_OMIT;
  if (mask & FIO_CST_AT) ts[0] = {static_cast<time_t>(consoleTimeToLocal(stat->atime, base)), 0};
  if (mask & FIO_CST_MT) ts[1] = {static_cast<time_t>(consoleTimeToLocal(stat->mtime, base)), 0};
  if ((mask & (FIO_CST_AT | FIO_CST_MT)) && ::futimens(fd.get(), ts) != 0) return confineError(errno);
  if ((mask & FIO_CST_MODE) && ::fchmod(fd.get(), (stat->mode & 0777) | 0600) != 0) return confineError(errno);
  return 0;
}

int FolderFs::mkdir(const char* path) {
  RequestScope scope{this};
  std::vector<std::string> names;
  HostFd parent;
  int root;
  std::string leaf;
  int r = resolve(path, &names, &root);
  if (r < 0) return r;
  // The root always exists, so making it answers FIO_EEXIST. The medium-name check runs only after
  // the parent is found, and 0777 is subject to the host umask.
  if (names.empty()) return FIO_EEXIST;
  r = confineParent(root, names, &parent, &leaf);
  if (r < 0) return r;
  if ((r = confineNewName(leaf, options_.rules)) < 0) return r;
  return ::mkdirat(parent.get(), leaf.c_str(), 0777) == 0 ? 0 : confineError(errno);
}

int FolderFs::resolveParent(const char* path, HostFd* parent, std::string* leaf) {
  std::vector<std::string> names;
  int root;
  int r = resolve(path, &names, &root);
  if (r < 0) return r;
  return confineParent(root, names, parent, leaf);
}

int FolderFs::rmdir(const char* path) {
  RequestScope scope{this};
  HostFd parent;
  std::string leaf;
  int r = resolveParent(path, &parent, &leaf);
  if (r < 0) return r;
  // unlinkat with AT_REMOVEDIR removes only a folder, and only an empty one. The root is refused
  // earlier by confineParent.
  return ::unlinkat(parent.get(), leaf.c_str(), AT_REMOVEDIR) == 0 ? 0 : confineError(errno);
}

int FolderFs::remove(const char* path) {
  RequestScope scope{this};
  std::vector<std::string> names;
  int root;
  int r = resolve(path, &names, &root);
  if (r < 0) return r;
  // The root cannot be removed, and FIO_EACCES is answered for it.
  if (names.empty()) return FIO_EACCES;
  {
    // Most removals find nothing (a copy clears the way before it creates a
    // file): one confined look-up of the entry itself answers those.
    HostFd entry;
    // Any result other than FIO_ENOENT, including an error, falls through to the parent lookup,
    // which reports its own failures.
    if (confineOpen(root, names, O_PATH | O_NOFOLLOW, 0, &entry) == FIO_ENOENT) return FIO_ENOENT;
  }
  HostFd parent;
  std::string leaf;
  if ((r = confineParent(root, names, &parent, &leaf)) < 0) return r;
  struct stat st;
  // The leaf is looked at without following links, so a link is removed rather than its target.
  // Folders are left to rmdir.
  if (::fstatat(parent.get(), leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return confineError(errno);
  if (S_ISDIR(st.st_mode)) return FIO_EISDIR;
  if (held(st)) return FIO_EBUSY;
  if (::unlinkat(parent.get(), leaf.c_str(), 0) != 0) return confineError(errno);
  // The freed size is unknown here, so usage is recounted on the next reservation.
  if (options_.quota) forgetUsage();
  return 0;
}

int FolderFs::rename(const char* oldPath, const char* newPath) {
  RequestScope scope{this};
  std::vector<std::string> oldNames, newNames;
  HostFd oldParent, newParent;
  int root;
  std::string oldLeaf, newLeaf;
  int r = resolve(oldPath, &oldNames, &root);
  if (r < 0) return r;
  // The new path is split with the same rules and resolved beneath the same root as the old one.
  r = confineSplit(newPath ? newPath : "", options_.rules, &newNames);
  if (r < 0) return r;
  if ((r = confineParent(root, oldNames, &oldParent, &oldLeaf)) < 0) return r;
  if ((r = confineParent(root, newNames, &newParent, &newLeaf)) < 0) return r;
  // Renaming an entry to its own path succeeds without touching the host.
  if (oldNames == newNames) return 0;
  if ((r = confineNewName(newLeaf, options_.rules)) < 0) return r;
  struct stat old;
  if (::fstatat(oldParent.get(), oldLeaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && held(old))
    return FIO_EBUSY;
  // Never replace an existing entry: the console's devices refuse that.
  if (::renameat2(oldParent.get(), oldLeaf.c_str(), newParent.get(), newLeaf.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  // EINVAL or ENOSYS mean the host cannot honour RENAME_NOREPLACE. The new name is then checked
  // for existence before a plain renameat.
  if (errno != EINVAL && errno != ENOSYS) return confineError(errno);
  struct stat st;
  if (::fstatat(newParent.get(), newLeaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return FIO_EEXIST;
  return ::renameat(oldParent.get(), oldLeaf.c_str(), newParent.get(), newLeaf.c_str()) == 0
             ? 0 : confineError(errno);
}

namespace {
// Sums the sizes of regular files, descending into subfolders without following links, at most 64
// levels down. Unreadable entries add nothing. "." is reopened so closedir closes its own
// descriptor, and dirFd stays with the caller.
int64_t treeBytes(int dirFd, int depth) {
  if (depth > 64) return 0;
  int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return 0;
  }
  int64_t total = 0;
  while (dirent* e = ::readdir(d)) {
    if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
    struct stat st;
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      total += st.st_size;
    } else if (S_ISDIR(st.st_mode)) {
      int sub = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) {
        total += treeBytes(sub, depth + 1);
        ::close(sub);
      }
    }
  }
  ::closedir(d);
  return total;
}
}  // namespace

// The folder path is opened afresh rather than using the kept root, and 0 is returned when it
// cannot be opened.
int64_t FolderFs::bytesStored() {
  HostFd root;
  if (confineOpenRoot(folder_, &root) < 0) return 0;
  return treeBytes(root.get(), 0);
}

// Returns -1 without a quota. A negative used means usage is unknown, and it is recounted from the
// tree here. With capacity 1000 and used 1200 the answer is 0, not negative.
int64_t FolderFs::bytesFree() {
  if (!options_.quota) return -1;
  if (options_.quota->used < 0) options_.quota->used = bytesStored();
  int64_t f = options_.quota->capacity - options_.quota->used;
  return f < 0 ? 0 : f;
}

// Without a quota every reservation succeeds. Otherwise the growth is added to used only when it
// fits in the free bytes.
bool FolderFs::reserve(int64_t growth) {
  if (!options_.quota) return true;
  if (bytesFree() < growth) return false;
  options_.quota->used += growth;
  return true;
}

// Nothing is given back while usage is unknown, and the result never drops below 0.
void FolderFs::unreserve(int64_t bytes) {
  if (options_.quota && options_.quota->used >= 0 && bytes > 0)
    options_.quota->used = std::max<int64_t>(0, options_.quota->used - bytes);
}

// Setting used to -1 marks usage unknown, so bytesFree recounts it on its next call.
void FolderFs::forgetUsage() {
  if (options_.quota) options_.quota->used = -1;
}
