// Where a card image's bytes live: a host file (the card slots) or a file of any
// console device reached through the file I/O service (virtual cards).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/fileio/held_files.h"

namespace mcfs {

struct ImageStore {
  virtual ~ImageStore() = default;
  // Size in bytes, or a negative error.
  virtual int64_t size() = 0;
  // Whole transfers only: 0, or a negative error (a short transfer is FIO_EIO).
  virtual int readAt(uint64_t offset, void* buf, size_t len) = 0;
  virtual int writeAt(uint64_t offset, const void* buf, size_t len) = 0;
  virtual bool writable() const = 0;
  // For host files: true while the file at hostPath is still this one, unchanged
  // by anyone else since our last write (a replaced image is a new card).
  virtual bool sameFile(const std::string&) { return true; }
  // The host file holding the bytes, when there is one.
  virtual bool hostFile(HostFileId*) { return false; }
};

// Opens a host file; writable when it can be opened for writing and readOnly is false.
// Null (with *error set to a negative code) when it cannot be opened at all.
std::unique_ptr<ImageStore> openHostImage(const std::string& hostPath, bool readOnly, int* error);

// Opens a console path ("mass:/cards/a.ps2") through the file I/O service.
std::unique_ptr<ImageStore> openDeviceImage(const std::string& devicePath, bool readOnly, int* error);

}  // namespace mcfs
