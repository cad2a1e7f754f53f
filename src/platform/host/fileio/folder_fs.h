// A console file system kept as a plain host folder: USB units and the network
// host's shared folder (served as devices by folder_device.h). Every path is
// confined to the folder (confine.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/fileio/confine.h"
#include "platform/host/fileio/device.h"

// The space a medium offers (a partition's usable bytes); files may not grow past it.
struct FolderQuota {
  int64_t capacity = 0;
  int64_t used = -1;  // bytes stored; -1 until counted
};

struct FolderFsOptions {
  ConfineRules rules;
  bool yearsFrom1900 = false;  // the network host counts years from 1900
  int64_t renameControl = -1;  // descriptor control code that renames the open entry
  int absentError = 0;  // what every request answers while the folder is missing (0: the host's error)
  std::shared_ptr<FolderQuota> quota;
};

class FolderFs : public std::enable_shared_from_this<FolderFs> {
 public:
  FolderFs(std::string hostFolder, FolderFsOptions options);

  int open(const char* path, int flags, int mode, std::unique_ptr<DeviceFile>* out);
  int dopen(const char* path, std::unique_ptr<DeviceFile>* out);
  int getstat(const char* path, IoStat* stat);
  int chstat(const char* path, const IoStat* stat, unsigned mask);
  int mkdir(const char* path);
  int rmdir(const char* path);
  int remove(const char* path);
  int rename(const char* oldPath, const char* newPath);

  const std::string& hostFolder() const { return folder_; }
  const FolderFsOptions& options() const { return options_; }
  // Bytes held by every file beneath the folder.
  int64_t bytesStored();
  // Free bytes under the quota (or -1 without one).
  int64_t bytesFree();
  // Reserves growth bytes of the quota; false when they do not fit.
  bool reserve(int64_t growth);
  // Gives back reserved bytes a write did not use.
  void unreserve(int64_t bytes);
  void forgetUsage();
  // Closes every file and folder opened on this file system: their next
  // operation fails with -9 (the partitions' "close all" before power-off).
  void closeAll() { generation_++; }
  uint64_t generation() const { return generation_; }

  // Fills a status record from a host status (shared with the listing).
  void fillStat(const struct statx& sx, IoStat* stat) const;

  // A descriptor of the folder itself, or negative while it is missing. The
  // folder is opened once and kept while its path still names the same host
  // folder (device and inode) and a file or folder of it is open: one status
  // look-up per request instead of an open and a close. It is never kept
  // while nothing is open, so an idle program does not hold a stick that the
  // host wants to unmount.
  int root(int* fd);
  // Open files and folders of this file system (they keep the root).
  void fileOpened() { openFiles_++; }
  void fileClosed() {
    if (--openFiles_ == 0) root_ = HostFd();
  }
  // 0 while the folder is there (a request of its own), or negative.
  int present() {
    int fd;
    const int r = root(&fd);
    requestDone();
    return r;
  }
  // Lets the root go once a request leaves nothing open.
  void requestDone() {
    if (openFiles_ == 0) root_ = HostFd();
  }

 private:
  int resolve(const char* path, std::vector<std::string>* names, int* root);
  // The folder holding the path's last name, and that name.
  int resolveParent(const char* path, HostFd* parent, std::string* leaf);
  std::string folder_;
  FolderFsOptions options_;
  uint64_t generation_ = 0;
  HostFd root_;
  uint64_t rootDev_ = 0, rootIno_ = 0;
  int openFiles_ = 0;
};
