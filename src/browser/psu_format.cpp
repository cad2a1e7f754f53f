/*
 * Builds and reads the fixed-size headers of PSU archive entries, and builds the name part of an
 * export's file name. Every header is zeroed first and then holds little-endian fields at fixed
 * offsets: the attribute at 0, a size or entry count at 4, the two times at 0x08 and 0x18, and the
 * name at 0x40. Folder headers add three more fields, which psuParseHeader reads back. psuNamePart
 * chooses between the folder name and the title, replaces characters that file names refuse, and
 * may append the modified time.
 */
#include "browser/psu_format.h"

#include <cstdio>
#include <cstring>

namespace {

void put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v), p[1] = uint8_t(v >> 8); }
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

void putName(uint8_t* out, const char* name) {
  // Copies up to 32 bytes. A 32-byte name has no terminator; the rest of the field stays zero from
  // common.
  std::memcpy(out + 0x40, name, strnlen(name, 32));
}

// What every header carries: attribute, size or count, times, name.
void common(uint8_t* out, uint16_t attr, uint32_t word, const McTable& times, const char* name) {
  std::memset(out, 0, kPsuHeaderSize);
  put16(out, attr);
  put32(out + 4, word);
  std::memcpy(out + 0x08, times.created, 8);
  std::memcpy(out + 0x18, times.modified, 8);
  putName(out, name);
}

}  // namespace

void psuFolderHeader(uint8_t* out, const McTable& folder, const char* name, uint32_t count) {
  common(out, folder.attr, count, folder, name);
  put16(out + 2, folder.reserve1);
  put32(out + 0x20, folder.sizeHigh);
  put32(out + 0x24, folder.pdaAplNo);
}

void psuDotHeader(uint8_t* out, const McTable& folder, const char* name) {
  common(out, kAttrPlainFolder, 0, folder, name);
}

void psuFileHeader(uint8_t* out, const McTable& file, const char* name) {
  common(out, file.attr, file.size, file, name);
}

// A name of 0 or 32 bytes rejects the header. The name copies rely on *out being reset first, so
// the bytes after the name are zero. The word at 4 is a file's size; for a folder it is the entry
// count, and size is set to 0.
bool psuParseHeader(const uint8_t* in, PsuHeader* out) {
  *out = PsuHeader{};
  const char* name = reinterpret_cast<const char*>(in + 0x40);
  const size_t len = strnlen(name, 32);
  if (len == 0 || len == 32) return false;
  McTable& t = out->entry.mcTable;
  t.attr = get16(in);
  t.reserve1 = get16(in + 2);
  std::memcpy(t.created, in + 0x08, 8);
  std::memcpy(t.modified, in + 0x18, 8);
  t.sizeHigh = get32(in + 0x20);
  t.pdaAplNo = get32(in + 0x24);
  std::memcpy(t.entryName, name, len);
  std::memcpy(out->entry.name, name, len);
  out->word = get32(in + 4);
  out->folder = (t.attr & kAttrFolder) != 0;
  t.size = out->folder ? 0 : out->word;
  return true;
}

// With hugeNames and a title, folder "SAVE01" and title "Title" give "SAVE01_Title". titleNames
// alone gives "Title". Otherwise, or with no title, the folder name is used.
void psuNamePart(char* out, size_t size, const char* folderName, const char* asciiTitle, bool hugeNames,
                 bool titleNames, bool dateNames, const uint8_t modified[8]) {
  const bool hasTitle = asciiTitle != nullptr && asciiTitle[0] != '\0';
  if (hugeNames && hasTitle)
    std::snprintf(out, size, "%s_%s", folderName, asciiTitle);
  else if (!hugeNames && titleNames && hasTitle)
    std::snprintf(out, size, "%s", asciiTitle);
  else
    std::snprintf(out, size, "%s", folderName);
  // This runs after the title is joined, so characters from the title are replaced too.
  for (char* p = out; *p; ++p)
    if (std::strchr("\"\\/:*?<>|", *p)) *p = '_';
  if (dateNames) {
    const size_t used = std::strlen(out);
    // The little-endian value in bytes 6 and 7 comes first, then bytes 5 down to 1; byte 0 is not
    // used. The suffix is cut to fit size.
    std::snprintf(out + used, size - used, "_%04d-%02d-%02d_%02d-%02d-%02d", modified[6] | modified[7] << 8,
                  modified[5], modified[4], modified[3], modified[2], modified[1]);
  }
}
