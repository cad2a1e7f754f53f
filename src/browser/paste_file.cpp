// The file steps of the paste engine: open the source (or take the data from
// the parent's PSU archive), open the destination (or append to the parent's
// PSU archive), copy in chunks with progress and a way to stop, then the card
// attributes and times. A chunk read or written short fails the paste and the
// partial destination file is removed.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "browser/entry_path.h"
#include "browser/paste_state.h"
#include "browser/psu_format.h"
#include "core/clock.h"
#include "core/language.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/ui_state.h"

// The first matching rule wins, and destination rules come before source rules. For example, mc to
// host gives 200000, host to hdd gives 500000, and any pair that no rule names gives 1048576.
int pasteBufferSize(const char* destination, const char* source) {
  if (hasPrefix(destination, "mass") || hasPrefix(destination, "vmc")) return 50000;
  if (hasPrefix(destination, "mc")) return 125000;
  if (hasPrefix(source, "mc")) return 200000;
  if (hasPrefix(destination, "host")) return 350000;
  if (hasPrefix(source, "mass") || hasPrefix(source, "host")) return 500000;
  return 1048576;
}

// A pending press is consumed and answered with a dialog; with no press the function returns false
// without asking.
bool userStopsTransfer() {
  inputPoll();
  if (uiState().pressedMask == 0) return false;
  uiState().pressedMask = 0;
  return confirmDialog(lang(161)) < 0;
}

// The last four characters are compared ignoring case, so "A.PSU" and ".psu" both match.
bool isPsuName(const char* name) {
  const size_t n = std::strlen(name);
  return n >= 4 && strncasecmp(name + n - 4, ".psu", 4) == 0;
}

namespace {

struct Buffer {
  void operator()(uint8_t* p) const { std::free(p); }
};

// Everything the copy opened, closed on every way out.
struct FileCopy {
  // ownsSource and ownsDest are false when the data comes from, or goes into, the parent's PSU
  // archive, whose fd this copy must not close. destPath stays empty in that case.
  int source = -1, dest = -1;
  bool ownsSource = true, ownsDest = true;
  char destPath[kPathBytes] = {};
  ~FileCopy() {
    if (ownsSource && source >= 0) fioClose(source);
    if (ownsDest && dest >= 0) fioClose(dest);
  }
  // Closes and removes the partial destination file (never a PSU archive).
  int fail() {
    // Only an owned destination is removed; bytes already written into a PSU archive stay.
    if (ownsDest && dest >= 0) {
      fioClose(dest);
      dest = -1;
      fioRemove(destPath);
      if (hasPrefix(destPath, "vmc")) flushVirtualCard(destPath);
    }
    return -1;
  }
};

bool writeAll(int fd, const void* data, int size) { return fioWrite(fd, data, size) == size; }

// Pads with 0xFF in 512-byte pieces: a fill of 1300 writes 512, 512 and 276.
bool writeFill(int fd, uint32_t fill) {
  uint8_t ff[512];
  std::memset(ff, 0xFF, sizeof ff);
  while (fill > 0) {
    const uint32_t n = fill >= 512 ? 512 : fill;
    if (!writeAll(fd, ff, int(n))) return false;
    fill -= n;
  }
  return true;
}

}  // namespace

// The parent slot decides the streams. An import reads from the archive fd at its current
// position, an export appends the header, the data and the fill, and a backup appends the file's
// record after the copy.
int pasteFile(PasteState& run, const char* destDir, const char* sourceDir, const DirEntry& e, const DirEntry& w,
              int level) {
  StreamSlot& parent = parentSlot(run, level);
  if (run.mode == 4 && level == 0 && isPsuName(e.name)) return psuImportFile(run, destDir, sourceDir, e, level);
  // During a restore the attribute file is consumed by the folder and is never copied.
  if (parent.kind == kStreamBackupRead && std::strcmp(e.name, kBackupAttributeFile) == 0) return 0;

  FileCopy copy;
  char sourcePath[kPathBytes];
  if (entryDevicePath(sourceDir, e, false, sourcePath) < 0) return -1;
  uint64_t size;
  if (parent.kind == kStreamPsuRead) {
    copy.source = parent.fd;
    copy.ownsSource = false;
    size = e.mcTable.size;
  } else {
    copy.source = fioOpen(sourcePath, FIO_O_RDONLY);
    if (copy.source < 0) return -1;
    // The size comes from seeking to the end and then back to 0.
    const int64_t end = fioLseek64(copy.source, 0, FIO_SEEK_END);
    if (end < 0 || fioLseek64(copy.source, 0, FIO_SEEK_SET) != 0) return -1;
    size = uint64_t(end);
  }

  uint32_t fill = 0;
  if (parent.kind == kStreamPsuWrite) {
    // The PSU header keeps the size in 32 bits.
    if (size > 0xFFFFFFFFu) return -1;
    McTable t = e.mcTable;
    t.size = uint32_t(size);
    uint8_t header[kPsuHeaderSize];
    psuFileHeader(header, t, t.entryName[0] ? t.entryName : e.name);
    copy.dest = parent.fd;
    copy.ownsDest = false;
    if (!writeAll(copy.dest, header, kPsuHeaderSize)) return -1;
    ++run.psuCount;
    fill = psuFill(uint32_t(size));
  } else {
    if (entryDevicePath(destDir, w, false, copy.destPath) < 0) return -1;
    fioRemove(copy.destPath);
    copy.dest = fioOpen(copy.destPath, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
    if (copy.dest < 0) return -1;
  }
  char destDevice[kPathBytes];
  // With a PSU destination destPath is empty, so the buffer rules use the entry's own device path.
  if (copy.destPath[0] == '\0' && entryDevicePath(destDir, w, false, destDevice) < 0) return -1;
  const char* destForRules = copy.destPath[0] ? copy.destPath : destDevice;

  uint64_t bufferSize = uint64_t(pasteBufferSize(destForRules, sourcePath));
  // The buffer shrinks to the file size. An empty file gets 1 byte, and the loop then never runs.
  if (size < bufferSize) bufferSize = size ? size : 1;
  std::unique_ptr<uint8_t, Buffer> buffer(static_cast<uint8_t*>(std::malloc(bufferSize)));
  if (!buffer) {
    // A failed allocation is retried with 32768 bytes before the copy fails.
    bufferSize = 32768;
    buffer.reset(static_cast<uint8_t*>(std::malloc(bufferSize)));
    if (!buffer) return copy.fail();
  }

  uint64_t remaining = size, prevMs = clockNow(), prevTotal = run.writtenTotal;
  while (remaining > 0) {
    const int chunk = int(remaining < bufferSize ? remaining : bufferSize);
    pasteProgress(run, e, remaining, &prevMs, &prevTotal);
    if (userStopsTransfer()) return copy.fail();
    if (fioRead(copy.source, buffer.get(), chunk) != chunk) return copy.fail();
    if (!writeAll(copy.dest, buffer.get(), chunk)) return copy.fail();
    remaining -= uint64_t(chunk);
    run.writtenTotal += uint64_t(chunk);
  }

  if (parent.kind == kStreamPsuWrite && !writeFill(copy.dest, fill)) return -1;
  // The record is appended only after the data, so the records follow the order of the copied
  // files.
  if (parent.kind == kStreamBackupWrite && !writeAll(parent.fd, &e.mcTable, sizeof e.mcTable)) return copy.fail();
  if (copy.ownsDest) {
    // A failed close removes the file, as any other failed copy does.
    const int closed = fioClose(copy.dest);
    copy.dest = -1;
    if (closed < 0) {
      fioRemove(copy.destPath);
      return -1;
    }
    if (hasPrefix(copy.destPath, "vmc")) flushVirtualCard(copy.destPath);
  }
  // PSU entries carry their attributes in their headers.
  if (parent.kind == kStreamPsuWrite) return 0;
  return applyPastedAttributes(copy.destPath, sourcePath, e.mcTable, false);
}
