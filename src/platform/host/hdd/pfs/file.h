// Open files and folders of a mounted PFS file system.
#pragma once
#include "platform/host/hdd/pfs/fs.h"

namespace pfs {

// Byte access to a regular file; several handles can share one Node.
class FileHandle : public Handle {
 public:
  FileHandle(std::shared_ptr<Fs> fs, std::shared_ptr<Node> node, int flags);
  ~FileHandle() override;
  int read(void* buf, int size) override;
  int write(const void* buf, int size) override;
  int64_t lseek(int64_t offset, int whence) override;
  int close() override;
  void finish() override;

 private:
  // A handle is live only while Fs lists it; the const_cast is there because attached takes a
  // non-const pointer.
  bool live() const { return fs_ && fs_->attached(const_cast<FileHandle*>(this)); }
  std::shared_ptr<Fs> fs_;
  std::shared_ptr<Node> node_;
  int flags_;
  // The position in bytes; lseek may move it past the file size.
  uint64_t pos_ = 0;
  bool writer_ = false;
  bool wrote_ = false;
};

class DirHandle : public Handle {
 public:
  DirHandle(std::shared_ptr<Fs> fs, std::vector<Dirent> entries, bool damaged);
  ~DirHandle() override;
  // Folder handles refuse byte I/O with EISDIR; dread is their only read.
  int read(void*, int) override { return FIO_EISDIR; }
  int write(const void*, int) override { return FIO_EISDIR; }
  int64_t lseek(int64_t, int) override { return FIO_EISDIR; }
  int dread(IoDirent* entry) override;
  int close() override;
  void finish() override;

 private:
  std::shared_ptr<Fs> fs_;
  std::vector<Dirent> entries_;
  // True once the listing is known to be cut short by damage.
  bool damaged_;
  size_t next_ = 0;
};

}  // namespace pfs
