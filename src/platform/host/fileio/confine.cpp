/*
 * Opens host files only beneath a root folder. Paths are first split into checked names, then
 * opened relative to a root descriptor, through openat2 held beneath the root, or through a
 * name-by-name walk that refuses every symbolic link. HostFd owns one descriptor and closes it
 * when it is replaced or destroyed. Host errno values become FIO_ codes. confineParent and
 * confineRemoveTree work from a parent descriptor, so removal never follows a link.
 */
#include "platform/host/fileio/confine.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include "platform/fileio.h"

HostFd& HostFd::operator=(HostFd&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    // Closes its own descriptor first, then takes over the other's through release.
    fd_ = o.release();
  }
  return *this;
}

HostFd::~HostFd() {
  if (fd_ >= 0) ::close(fd_);
}

int confineError(int e) {
  switch (e) {
    case ENOENT: return FIO_ENOENT;
    // An escape attempt refused by openat2's resolve flags shows up as EXDEV or ELOOP and is
    // reported as an access error.
    case EACCES: case EPERM: case EXDEV: case ELOOP: return FIO_EACCES;
    case EEXIST: return FIO_EEXIST;
    case ENOTDIR: return FIO_ENOTDIR;
    case EISDIR: return FIO_EISDIR;
    case EINVAL: return FIO_EINVAL;
    case ENOSPC: case EDQUOT: return FIO_ENOSPC;
    case ENAMETOOLONG: return FIO_ENAMETOOLONG;
    case ENOTEMPTY: return FIO_ENOTEMPTY;
    case EROFS: return FIO_EROFS;
    case EMFILE: case ENFILE: return FIO_EMFILE;
    case ENOMEM: return FIO_ENOMEM;
    case EBUSY: return FIO_EBUSY;
    case EFBIG: return FIO_EFBIG;
    case EBADF: return FIO_EBADF;
    default: return FIO_EIO;
  }
}

int confineSplit(std::string_view path, const ConfineRules& rules, std::vector<std::string>* names) {
  names->clear();
  if (path.size() > rules.maxPath) return FIO_ENAMETOOLONG;
  size_t i = 0;
  // The loop runs to i equal to the size so the last name is handled; "a//b/" gives "a" and "b".
  // ".." anywhere and control characters are refused.
  while (i <= path.size()) {
    size_t j = i;
    while (j < path.size() && path[j] != '/' && !(rules.backslash && path[j] == '\\')) j++;
    std::string_view name = path.substr(i, j - i);
    if (name == "..") return FIO_EACCES;
    if (!name.empty() && name != ".") {
      if (name.size() > rules.maxName) return FIO_ENAMETOOLONG;
      for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return FIO_EINVAL;
      names->emplace_back(name);
    }
    i = j + 1;
  }
  return 0;
}

int confineNewName(const std::string& name, const ConfineRules& rules) {
  for (unsigned char c : name)
    if (c && std::strchr(rules.forbidden, c)) return FIO_EINVAL;
  return 0;
}

std::string confineJoin(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += '/';
    out += n;
  }
  return out;
}

int confineOpenRoot(const std::string& hostFolder, HostFd* root) {
  int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return confineError(errno);
  *root = HostFd(fd);
  return 0;
}

namespace {

// Kernels without openat2 (or sandboxes that refuse it): walk name by name and
// refuse every symbolic link, which can never lead outside.
int openNoLinks(int rootFd, const std::vector<std::string>& names, int oflags, int mode, HostFd* out) {
  // An empty path opens the root itself.
  if (names.empty()) {
    int fd = ::openat(rootFd, ".", oflags | O_CLOEXEC, mode);
    if (fd < 0) return confineError(errno);
    *out = HostFd(fd);
    return 0;
  }
  // Works on a duplicate so replacing dir never closes the caller's rootFd.
  HostFd dir(::fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
  if (!dir.valid()) return confineError(errno);
  for (size_t k = 0; k + 1 < names.size(); k++) {
    int fd = ::openat(dir.get(), names[k].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? FIO_EACCES : confineError(errno);
    dir = HostFd(fd);
  }
  int fd = ::openat(dir.get(), names.back().c_str(), oflags | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == ELOOP) return FIO_EACCES;
    // O_PATH|O_NOFOLLOW on a link opens the link itself; other flags fail above.
    return confineError(errno);
  }
  struct stat st;
  // O_PATH with O_NOFOLLOW opens a link itself instead of failing, so the type is checked after
  // the open.
  if ((oflags & O_PATH) && ::fstat(fd, &st) == 0 && S_ISLNK(st.st_mode)) {
    ::close(fd);
    return FIO_EACCES;
  }
  *out = HostFd(fd);
  return 0;
}

// Process-wide: once ENOSYS is seen, every later call goes straight to the walk.
bool haveOpenat2 = true;

}  // namespace

int confineOpen(int rootFd, const std::vector<std::string>& names, int oflags, int mode, HostFd* out) {
  // A named pipe put in the medium would block the open until a peer came;
  // without waiting it opens (or fails) at once and is refused as no file.
  if (!(oflags & O_PATH)) oflags |= O_NONBLOCK;
  if (haveOpenat2) {
    std::string rel = names.empty() ? std::string(".") : confineJoin(names);
    struct open_how how {};
    how.flags = static_cast<uint64_t>(oflags | O_CLOEXEC);
    // openat2 rejects a nonzero mode unless the flags create a file, so the mode is passed only
    // then.
    how.mode = (oflags & (O_CREAT | O_TMPFILE)) ? static_cast<uint64_t>(mode) : 0;
    // RESOLVE_BENEATH refuses any resolution that leaves the root, including ".." and absolute
    // links; RESOLVE_NO_MAGICLINKS blocks /proc-style links.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd = ::syscall(SYS_openat2, rootFd, rel.c_str(), &how, sizeof how);
    if (fd >= 0) {
      *out = HostFd(static_cast<int>(fd));
      return 0;
    }
    // EPERM may be a sandbox refusing the call rather than the file: decide
    // with the strict walk, which never follows a link.
    if (errno != ENOSYS && errno != EPERM) return confineError(errno);
    // EPERM leaves the flag set, so every later call tries openat2 again.
    if (errno == ENOSYS) haveOpenat2 = false;
  }
  return openNoLinks(rootFd, names, oflags, mode, out);
}

int confineParent(int rootFd, const std::vector<std::string>& names, HostFd* parent, std::string* leaf) {
  // The root has no parent inside the tree, so an empty path is refused.
  if (names.empty()) return FIO_EACCES;
  std::vector<std::string> dirNames(names.begin(), names.end() - 1);
  int r = confineOpen(rootFd, dirNames, O_PATH | O_DIRECTORY, 0, parent);
  if (r < 0) return r;
  *leaf = names.back();
  return 0;
}

int confineRemoveTree(int parentFd, const std::string& name) {
  struct stat st;
  // Not followed, so a link is unlinked as a file instead of having its target's contents removed.
  if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return confineError(errno);
  if (!S_ISDIR(st.st_mode)) {
    return ::unlinkat(parentFd, name.c_str(), 0) == 0 ? 0 : confineError(errno);
  }
  int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return confineError(errno);
  DIR* d = ::fdopendir(fd);
  if (!d) {
    int e = errno;
    ::close(fd);
    return confineError(e);
  }
  // Children are collected before any deletion, so removal does not disturb the readdir walk.
  std::vector<std::string> children;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") children.push_back(n);
  }
  int result = 0;
  for (const auto& c : children) {
    int r = confineRemoveTree(::dirfd(d), c);
    // Keeps going after a failure and returns the first error; the folder itself is removed only
    // when every child is gone.
    if (r < 0 && result == 0) result = r;
  }
  ::closedir(d);
  if (result < 0) return result;
  return ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : confineError(errno);
}
