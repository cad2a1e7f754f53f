// Confinement of device paths to their medium's host folder.
//
// Every device that keeps its files in a host folder (USB units, the network
// host, partition contents) goes through these helpers: a device-relative path
// is split into names, ".." and over-long names are refused, and every lookup
// is resolved beneath the medium's folder, so neither an absolute path nor a
// symbolic link can lead to a host file outside it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// What a medium accepts as a path.
struct ConfineRules {
  bool backslash = false;   // '\' separates folders too (the network host)
  size_t maxName = 255;     // bytes in one name
  size_t maxPath = 1024;    // bytes in the whole device path
  const char* forbidden = "";  // bytes a new name may not hold (the medium cannot store them)
};

// A host file descriptor that closes itself.
class HostFd {
 public:
  HostFd() = default;
  explicit HostFd(int fd) : fd_(fd) {}
  HostFd(HostFd&& o) noexcept : fd_(o.release()) {}
  HostFd& operator=(HostFd&& o) noexcept;
  HostFd(const HostFd&) = delete;
  HostFd& operator=(const HostFd&) = delete;
  ~HostFd();
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { int f = fd_; fd_ = -1; return f; }
 private:
  int fd_ = -1;
};

// The console error number for a host errno value (ENOENT -> -2 ...).
int confineError(int hostErrno);

// Splits a device-relative path into names. Empty names and "." vanish, so
// "/a//b/" and "a/./b" both give {a, b}; the root gives no names. ".." gives
// -13, a name longer than the rule -36, a name holding a control byte -22.
int confineSplit(std::string_view path, const ConfineRules& rules, std::vector<std::string>* names);

// True when the medium can store a new entry of this name (-22 otherwise).
int confineNewName(const std::string& name, const ConfineRules& rules);

// Opens the medium's folder itself (a read-only folder descriptor), or negative.
int confineOpenRoot(const std::string& hostFolder, HostFd* root);

// Opens names beneath root with open(2) flags and mode; a host descriptor or a
// negative console error. Symbolic links are followed only while they stay
// beneath root; one that leaves it, or loops, gives -13.
int confineOpen(int rootFd, const std::vector<std::string>& names, int oflags, int mode, HostFd* out);

// The folder that holds the last name (a descriptor beneath root) and that name,
// for operations on the name itself (mkdir, unlink, rename). The root itself
// (no names) gives -13: it can be neither made, removed nor renamed.
int confineParent(int rootFd, const std::vector<std::string>& names, HostFd* parent, std::string* leaf);

// Joins names with '/' (for messages and descriptor bookkeeping).
std::string confineJoin(const std::vector<std::string>& names);

// Removes a host folder and everything beneath it without following symbolic
// links (partition contents when a partition is removed). 0 or negative.
int confineRemoveTree(int parentFd, const std::string& name);
