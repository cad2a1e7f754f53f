// The hard-disk image: a sparse raw file of 512-byte sectors holding the APA
// chain. Reading checks everything (a damaged disk reads as unformatted and
// is never written); changes go through the header journal.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host/fileio/confine.h"
#include "platform/host/hdd/apa.h"

class ApaImage {
 public:
  // 0, or -19 when there is no image (no disk connected).
  int open(const std::string& path);
  uint32_t sectors() const { return sectors_; }
  bool writable() const { return writable_; }
  int read(uint32_t lba, uint32_t count, void* buf) const;
  int write(uint32_t lba, uint32_t count, const void* buf);
  // Makes sectors read as zeros without allocating space that is still a hole.
  int zero(uint32_t lba, uint32_t count);
  // Turns the whole image into a hole (a format clears the old disk).
  int punchAll();
  int flush();
  // Byte-addressed transfers and hole punching, for file data inside partitions.
  int readAt(uint64_t offset, size_t size, void* buf) const;
  int writeAt(uint64_t offset, size_t size, const void* buf);
  // Makes bytes read as zeros: holes where the host allows, zeros elsewhere.
  int zeroAt(uint64_t offset, uint64_t size);

 private:
  HostFd fd_;
  uint32_t sectors_ = 0;
  bool writable_ = false;
};

// Reads the chain. Formatted: *disk holds it. Unformatted: the image exists but
// sector 0, the error sectors or any header of the chain is not valid.
ApaState apaLoad(ApaImage& image, ApaDisk* disk);
// Writes the changed headers of disk with the journal, then zeroes the first
// sectors of new mains. 0 or negative.
int apaCommit(ApaImage& image, ApaDisk* disk);
// Creates an empty sparse image of totalBytes (never over an existing file).
int apaCreateSparse(const std::string& path, uint64_t totalBytes);
// Creates a sparse image of totalBytes and formats it.
int apaCreateImage(const std::string& path, uint64_t totalBytes);
// Formats the image: the old disk is cleared, the system partitions made.
int apaFormatImage(ApaImage& image, ApaDisk* disk);
