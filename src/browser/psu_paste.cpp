// PSU archives inside the paste engine: a save folder packed into one archive
// (export) and an archive unpacked into a save folder on a card (import). An
// archive whose headers are impossible (count, sizes or names) fails the import
// cleanly; what was copied before stays, nothing is written outside the new
// save folder.
#include <cstdio>
#include <cstring>

#include "browser/entry_ops.h"
#include "browser/entry_path.h"
#include "browser/paste_state.h"
#include "browser/psu_format.h"
#include "core/settings.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "fs/save_title.h"
#include "platform/fileio.h"

namespace {

bool writeHeader(int fd, const uint8_t* header) { return fioWrite(fd, header, kPsuHeaderSize) == kPsuHeaderSize; }

// destDir + name as the device takes it (a partition path mounted), without fitting.
bool archivePath(const char* destDir, const char* name, char* out) {
  char user[kPathBytes];
  if (!joinPath(user, destDir, name)) return false;
  fitNameToDevice(user, 4);
  if (std::strlen(user) + 4 >= kPathBytes) return false;
  std::strcat(user, ".psu");
  if (hasPrefix(user, "hdd")) return attachPartitionPath(user, nullptr, out) >= 0;
  std::snprintf(out, kPathBytes, "%s", user);
  hostConvertPath(out);
  return true;
}

const char* tableName(const DirEntry& e) { return e.mcTable.entryName[0] ? e.mcTable.entryName : e.name; }

}  // namespace

int psuExportFolder(PasteState& run, const char* destDir, const char* sourceDir, const DirEntry& e, int level) {
  if (level != 0) return -1;
  StreamSlot& slot = levelSlot(run, level);
  char title[kPathBytes] = "";
  char ascii[kPathBytes] = "";
  const bool huge = settings().PSU_HugeNames != 0;
  if (huge || fsState().ShowMode == 2) {
    readSaveTitle(sourceDir, e, title);
    sjisTitleToAscii(ascii, title);
  }
  char namePart[512];
  psuNamePart(namePart, sizeof namePart, e.name, ascii, huge, fsState().ShowMode == 2, settings().PSU_DateNames != 0,
              e.mcTable.modified);
  char path[kPathBytes];
  if (!archivePath(destDir, namePart, path)) return -1;
  if (settings().PSU_DateNames && settings().PSU_NoOverwrite) {
    const int fd = fioOpen(path, FIO_O_RDONLY);
    if (fd >= 0) {
      fioClose(fd);
      return 0;
    }
  }
  fioRemove(path);
  const int fd = fioOpen(path, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
  if (fd < 0) return -1;
  slot = StreamSlot{fd, kStreamPsuWrite};
  run.psuCount = 2;
  uint8_t header[kPsuHeaderSize];
  psuFolderHeader(header, e.mcTable, tableName(e), 2);
  bool ok = writeHeader(fd, header);
  psuDotHeader(header, e.mcTable, ".");
  ok = ok && writeHeader(fd, header);
  psuDotHeader(header, e.mcTable, "..");
  ok = ok && writeHeader(fd, header);

  char sourceFolder[kPathBytes];
  char destFolder[kPathBytes];
  ok = ok && joinPath(sourceFolder, sourceDir, e.name, "/") && joinPath(destFolder, destDir, "");
  ok = ok && pasteChildren(run, destFolder, sourceFolder, level + 1) >= 0;
  if (ok) {
    psuFolderHeader(header, e.mcTable, tableName(e), uint32_t(run.psuCount));
    ok = fioLseek(fd, 0, FIO_SEEK_SET) == 0 && writeHeader(fd, header) && fioLseek(fd, 0, FIO_SEEK_END) >= 0;
  }
  const bool closed = fioClose(fd) >= 0;
  slot = StreamSlot{};
  return ok && closed ? 0 : -1;
}

namespace {

// Unpacks the files after the "." and ".." headers into destFolder (device
// path, no trailing '/'); destUser is the same folder as a user path.
int unpackFiles(PasteState& run, int fd, int64_t archiveSize, uint32_t count, const char* destUser,
                const char* destFolder, const char* sourceDir, int level) {
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t raw[kPsuHeaderSize];
    if (fioRead(fd, raw, kPsuHeaderSize) != kPsuHeaderSize) return -1;
    PsuHeader h;
    if (!psuParseHeader(raw, &h)) return -1;
    const bool dot = std::strcmp(h.entry.name, ".") == 0 || std::strcmp(h.entry.name, "..") == 0;
    if (h.folder) {
      if (dot && h.word == 0) continue;
      return -1;  // a sub-folder, which the format cannot hold
    }
    if (dot || !validEntryName(h.entry.name)) return -1;
    const int64_t at = fioLseek64(fd, 0, FIO_SEEK_CUR);
    if (at < 0 || int64_t(h.word) > archiveSize - at) return -1;  // data past the end
    if (pasteEntry(run, destUser, sourceDir, h.entry, level) < 0) return -1;
    const uint32_t fill = psuFill(h.word);
    if (fill && fioLseek64(fd, fill, FIO_SEEK_CUR) < 0) return -1;
    char path[kPathBytes];
    if (std::snprintf(path, sizeof path, "%s/%.32s", destFolder, h.entry.mcTable.entryName) >= int(sizeof path))
      return -1;
    setCardInformation(path, h.entry.mcTable);
  }
  return 0;
}

}  // namespace

int psuImportFile(PasteState& run, const char* destDir, const char* sourceDir, const DirEntry& e, int level) {
  char source[kPathBytes];
  if (entryDevicePath(sourceDir, e, false, source) < 0) return -1;
  const int fd = fioOpen(source, FIO_O_RDONLY);
  if (fd < 0) return -1;
  const int64_t archiveSize = fioLseek64(fd, 0, FIO_SEEK_END);
  uint8_t raw[kPsuHeaderSize];
  PsuHeader folder;
  const bool ok = archiveSize >= kPsuHeaderSize && fioLseek64(fd, 0, FIO_SEEK_SET) == 0 &&
                  fioRead(fd, raw, kPsuHeaderSize) == kPsuHeaderSize && psuParseHeader(raw, &folder) &&
                  folder.folder && validEntryName(folder.entry.name) &&
                  folder.word <= uint64_t(archiveSize) / kPsuHeaderSize;
  if (!ok) {
    fioClose(fd);
    return -1;
  }
  const uint32_t count = folder.word;
  DirEntry f = folder.entry;
  f.mcTable.size = 0;
  levelSlot(run, level) = StreamSlot{fd, kStreamPsuRead};
  run.psuCount = int32_t(count);

  // The folder steps, with the archive's headers in place of a listing.
  int r = -1;
  char destFolder[kPathBytes];
  char destUser[kPathBytes];
  if (psuMakeFolder(run, destDir, f) >= 0 && entryDevicePath(destDir, f, false, destFolder) == 0 &&
      joinPath(destUser, destDir, f.name, "/"))
    r = unpackFiles(run, fd, archiveSize, count, destUser, destFolder, sourceDir, level + 1);
  fioClose(fd);
  levelSlot(run, level) = StreamSlot{};
  if (r < 0) return -1;
  return setCardInformation(destFolder, f.mcTable) < 0 ? -1 : 0;
}
