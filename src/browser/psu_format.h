// The PSU archive layout: 512-byte headers (folder, ".", "..", then one per
// file followed by its data and 0xFF fill to a multiple of 1024), and the name
// an exported archive gets.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fs/dir_entry.h"

constexpr int kPsuHeaderSize = 512;

// The folder header (count: the headers after it), "." / ".." (name, the
// folder's times) and a file header, into out (512 bytes).
void psuFolderHeader(uint8_t* out, const McTable& folder, const char* name, uint32_t count);
void psuDotHeader(uint8_t* out, const McTable& folder, const char* name);
void psuFileHeader(uint8_t* out, const McTable& file, const char* name);

// Fill bytes after a file of size bytes.
inline uint32_t psuFill(uint32_t size) { return (size & 0x3FF) ? 1024 - (size & 0x3FF) : 0; }

// A header read back: the entry it describes (name and McTable, size 0 for the
// folder header) and its count/size word. False when the header cannot be
// trusted: a name without a terminator in 32 bytes, or empty.
struct PsuHeader {
  DirEntry entry;
  uint32_t word = 0;    // folder: headers after it; file: data size
  bool folder = false;  // attribute bit 0x20
};
bool psuParseHeader(const uint8_t* in, PsuHeader* out);

// The name part of an exported archive (before fitting and ".psu"): the
// folder's name, with or instead of the ASCII save title, the nine characters
// a file name cannot hold replaced by '_', and the date when asked.
// out: at least 256 bytes.
void psuNamePart(char* out, size_t size, const char* folderName, const char* asciiTitle, bool hugeNames,
                 bool titleNames, bool dateNames, const uint8_t modified[8]);
