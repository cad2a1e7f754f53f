// The disc in the host's drive: an ISO 9660 image file or a plain folder.
// Paths inside the disc use "/" or "\" between names, may carry the ";1"
// version suffix and are matched without regard to case, as on a disc.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct DiscEntry {
  std::string name;      // as listed (the Rock Ridge name when an image has one)
  std::string isoName;   // the ISO 9660 name when it differs from the listed one
  bool isDir = false;
  uint32_t lsn = 0;      // first sector (images only)
  uint64_t size = 0;
  uint8_t time[8] = {};  // console layout: [1] s, [2] min, [3] h, [4] day, [5] month, [6..7] year
  std::string hostPath;  // folders only: the host file behind the entry
};

class DiscMedium {
 public:
  virtual ~DiscMedium() = default;
  // One 2048-byte sector; false when it is not on the disc.
  virtual bool readSector(uint32_t lsn, uint8_t* out) = 0;
  // 0 with the entry, or -2 when the path names nothing.
  virtual int lookup(const std::string& path, DiscEntry* out) = 0;
  // 0 with the entries of a folder (no "." or ".."), -2 / -20 on failure.
  virtual int list(const DiscEntry& dir, std::vector<DiscEntry>* out) = 0;
  // Bytes read, or -5 on an I/O error.
  virtual int readFile(const DiscEntry& file, uint64_t offset, void* buf, int size) = 0;
  // The size of the recorded data in bytes.
  virtual uint64_t totalBytes() = 0;
};

// Opens the disc at a host path (an image file or a folder); null when the file
// is not an ISO 9660 image or cannot be read.
std::shared_ptr<DiscMedium> openDiscMedium(const std::string& hostPath);

// Splits a disc path into its names, dropping empty and "." names and version
// suffixes; false when a name is "..".
bool splitDiscPath(const std::string& path, std::vector<std::string>* names);
