// The paste engine: the clipboard pasted entry by entry, and pasteEntry, which
// turns into the file steps or the folder steps and recurses through folders.
#include <cstdio>
#include <cstring>
#include <vector>

#include "browser/browser_shared.h"
#include "browser/browser_state.h"
#include "browser/clipboard.h"
#include "browser/entry_ops.h"
#include "browser/entry_path.h"
#include "browser/paste_state.h"
#include "core/clock.h"
#include "core/language.h"
#include "fs/listing.h"
#include "fs/paths.h"
#include "fs/save_title.h"
#include "platform/fileio.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

// True when destination lies inside the folder entry of sourceDir (the folder
// itself or any folder below it): pasting there would copy without end.
bool insideEntry(const char* destination, const char* sourceDir, const DirEntry& e) {
  // Only a folder can hold the destination. With the folder path "mc0:/SAVE/", a destination
  // "mc0:/SAVE/SUB/" matches, while the trailing '/' keeps a sibling such as "mc0:/SAVE2/" from
  // matching. A path that does not fit counts as not inside.
  if (!isFolder(e)) return false;
  char folder[kPathBytes];
  if (!joinPath(folder, sourceDir, e.name, "/")) return false;
  return std::strncmp(destination, folder, std::strlen(folder)) == 0;
}

// Writes the failure text, cut to kStatusTextSize bytes, and gives -1 so callers can return it
// directly.
int failPaste(char* status) {
  std::snprintf(status, kStatusTextSize, "%s", lang(177));
  return -1;
}

}  // namespace

// Both checks run before anything is written, so a refused paste changes no medium. Entries are
// then pasted one at a time at level 0. On a failure, the entries already pasted (and, for a cut,
// already deleted) stay as they are.
int pasteClipboard(char* status, const char* destination, int mode) {
  PasteState run;
  run.mode = mode;
  run.startMs = clockNow();
  statusShow(lang(176));
  if (std::strcmp(destination, clipboard().source) == 0) return failPaste(status);
  for (int i = 0; i < clipboard().count; ++i)
    if (insideEntry(destination, clipboard().source, clipboard().entries[i])) return failPaste(status);

  for (int i = 0; i < clipboard().count; ++i) {
    const DirEntry& e = clipboard().entries[i];
    char line[kStatusTextSize];
    std::snprintf(line, sizeof line, "%s%s %s", e.name, isFolder(e) ? "/" : "", lang(178));
    statusShow(line);
    // slots[0] is the parent slot of level 0. It is cleared so a top-level file never writes into
    // a stream left by the previous entry.
    run.slots[0] = StreamSlot{};
    if (pasteEntry(run, destination, clipboard().source, e, 0) < 0) return failPaste(status);
    // A cut source is deleted only after its own paste succeeded, and before the next entry
    // starts.
    if (clipboard().cut && deleteEntry(clipboard().source, e) < 0) return failPaste(status);
  }
  // noticeBox(nullptr) takes the progress box down; this is needed only when pasteProgress drew
  // one.
  if (run.drawn) noticeBox(nullptr);
  if (clipboard().cut) clearClipboard();
  status[0] = '\0';
  return 0;
}

// Levels run from 0 to kPasteMaxDepth, so levelSlot's index level + 1 stays inside slots. w is the
// destination entry; it differs from entry only in Paste+Rename at level 0, so children keep their
// names.
int pasteEntry(PasteState& run, const char* destinationDir, const char* sourceDir, const DirEntry& entry, int level) {
  if (level < 0 || level > kPasteMaxDepth) return -1;
  levelSlot(run, level) = StreamSlot{};
  DirEntry w = entry;
  if (run.mode == 5 && level == 0) {
    char name[40];
    std::snprintf(name, sizeof name, "%.36s", entry.name);
    // The typed name replaces the old one only when textEntry returns a positive value and the
    // name is valid.
    if (textEntry(name, 36) > 0 && validEntryName(name)) std::snprintf(w.name, sizeof w.name, "%s", name);
  }
  char source[kPathBytes];
  char destination[kPathBytes];
  if (entryDevicePath(sourceDir, entry, false, source) < 0) return -1;
  if (entryDevicePath(destinationDir, w, false, destination) < 0) return -1;
  // Identical paths need no copy and count as success.
  if (std::strcmp(source, destination) == 0) return 0;
  if (isFolder(entry)) return pasteFolder(run, destinationDir, sourceDir, entry, w, level);
  return pasteFile(run, destinationDir, sourceDir, entry, w, level);
}

namespace {

// The name-conflict question for folder name in dir. True for yes.
bool overwriteConfirmed(const char* dir, const DirEntry& existing) {
  char title[kPathBytes];
  char ascii[kPathBytes];
  readSaveTitle(dir, existing, title);
  sjisTitleToAscii(ascii, title);
  char message[3 * kPathBytes];
  std::snprintf(message, sizeof message, "%s:\n%s%s/\n\n%s:\n%s\n\n%s ?", lang(148), dir, existing.name, lang(149),
                ascii[0] ? ascii : lang(150), lang(151));
  return confirmDialog(message) > 0;
}

// Makes the destination folder, asking before replacing or joining one that exists.
int makeDestinationFolder(const PasteState& run, const char* destDir, const DirEntry& w) {
  // On FIO_EEXIST the user is asked first. After yes, modes 1, 2 and 4 delete the existing folder
  // with its content and make it again, while the other modes paste into the existing folder. Any
  // other negative result fails.
  int r = makeFolder(destDir, w.name);
  if (r == FIO_EEXIST) {
    DirEntry existing = w;
    existing.mcTable.attr = kAttrPlainFolder;
    if (!overwriteConfirmed(destDir, existing)) return -1;
    if (run.mode == 1 || run.mode == 2 || run.mode == 4) {
      if (deleteEntry(destDir, existing) < 0) return -1;
      if (makeFolder(destDir, w.name) < 0) return -1;
    }
    statusShow(lang(176));
    return 0;
  }
  return r < 0 ? -1 : 0;
}

// Reads the restore records left in the attribute file and applies each to
// the file of that name in the restored folder.
void applyRemainingRecords(const char* destFolder, int fd) {
  // pasteFolder already consumed the first record as the folder's own, so this loop reads the rest
  // until a short read. Each 32-byte name is terminated here. Invalid names and paths that do not
  // fit are skipped, and one failing setCardInformation does not stop the others.
  McTable record;
  while (fioRead(fd, &record, sizeof record) == int(sizeof record)) {
    char name[33];
    std::memcpy(name, record.entryName, 32);
    name[32] = '\0';
    if (!validEntryName(name)) continue;
    char path[kPathBytes];
    if (!joinPath(path, destFolder, name)) continue;
    setCardInformation(path, record);
  }
}

}  // namespace

int psuMakeFolder(const PasteState& run, const char* destDir, const DirEntry& w) {
  return makeDestinationFolder(run, destDir, w);
}

// slot is levelSlot(level), which every child reads as parentSlot(level + 1). In mode 1 the
// children append their records to the attribute file opened here. In mode 2 they skip the file,
// and its remaining records are applied afterwards.
int pasteFolder(PasteState& run, const char* destDir, const char* sourceDir, DirEntry e, const DirEntry& w, int level) {
  StreamSlot& slot = levelSlot(run, level);
  if (run.mode == 3) return psuExportFolder(run, destDir, sourceDir, e, level);
  if (makeDestinationFolder(run, destDir, w) < 0) return -1;

  char destFolder[kPathBytes];  // device path, no trailing '/'
  if (entryDevicePath(destDir, w, false, destFolder) < 0) return -1;
  if (run.mode == 1) {
    char path[kPathBytes];
    if (std::snprintf(path, sizeof path, "%s/%s", destFolder, kBackupAttributeFile) < int(sizeof path)) {
      // The file is removed first because the open does not truncate; an older, longer file would
      // otherwise keep stale records.
      fioRemove(path);
      const int fd = fioOpen(path, FIO_O_WRONLY | FIO_O_CREAT);
      // The slot is armed only once the folder's own record is written in full. Otherwise the
      // backup goes on without an attribute file, and the folder gets the plain attributes at the
      // end.
      if (fd >= 0 && fioWrite(fd, &e.mcTable, sizeof e.mcTable) == int(sizeof e.mcTable))
        slot = StreamSlot{fd, kStreamBackupWrite};
      else if (fd >= 0)
        fioClose(fd);
    }
  } else if (run.mode == 2) {
    char path[kPathBytes];
    char sourceFolder[kPathBytes];
    if (entryDevicePath(sourceDir, e, false, sourceFolder) == 0 &&
        std::snprintf(path, sizeof path, "%s/%s", sourceFolder, kBackupAttributeFile) < int(sizeof path)) {
      const int fd = fioOpen(path, FIO_O_RDONLY);
      McTable first;
      // The first record replaces the folder's table. e is a copy, so the clipboard entry stays
      // unchanged.
      if (fd >= 0 && fioRead(fd, &first, sizeof first) == int(sizeof first)) {
        e.mcTable = first;
        slot = StreamSlot{fd, kStreamBackupRead};
      } else if (fd >= 0) {
        fioClose(fd);
      }
    }
  }

  char sourceUser[kPathBytes];
  char destUser[kPathBytes];
  int r = -1;
  if (joinPath(sourceUser, sourceDir, e.name, "/") && joinPath(destUser, destDir, w.name)) {
    fitNameToDevice(destUser, 0);
    std::strncat(destUser, "/", sizeof destUser - std::strlen(destUser) - 1);
    r = pasteChildren(run, destUser, sourceUser, level + 1);
  }

  if (slot.kind == kStreamBackupWrite) {
    fioClose(slot.fd);
  } else if (slot.kind == kStreamBackupRead) {
    // Records are applied only when every child was pasted, so their files exist.
    if (r >= 0) applyRemainingRecords(destUser, slot.fd);
    fioClose(slot.fd);
  }
  // The kind is kept because the slot is cleared on every path below, so the closed fd is never
  // reused.
  const int kind = slot.kind;
  slot = StreamSlot{};
  if (r < 0) return -1;
  // A restored folder gets its record, a backup folder gets nothing, and a plain paste returns the
  // mask from applyPastedAttributes.
  if (kind == kStreamBackupRead) return setCardInformation(destFolder, e.mcTable) < 0 ? -1 : 0;
  if (kind == kStreamNone) return applyPastedAttributes(destFolder, sourceUser, e.mcTable, true);
  return 0;
}

namespace {

// Three words of the device's private stat data stand for the folder. A failing stat, like an hdd
// path, gives the zero id, which the loop check ignores.
FolderId folderIdOf(const char* userFolder) {
  FolderId id;
  char path[kPathBytes];
  std::snprintf(path, sizeof path, "%s", userFolder);
  if (hasPrefix(path, "hdd")) return id;  // the partition's mount moves; no stable identity here
  hostConvertPath(path);
  IoStat st{};
  if (fioGetstat(path, &st) < 0) return id;
  id.words[0] = st.private_[0], id.words[1] = st.private_[1], id.words[2] = st.private_[2];
  return id;
}

}  // namespace

// Each call overwrites its own index, so walking[1..level-1] hold the current ancestors.
// walking[0] is never read.
int pasteChildren(PasteState& run, const char* destFolder, const char* sourceFolder, int level) {
  if (level > kPasteMaxDepth) return -1;
  // A folder met again below itself (a loop on a damaged medium) ends the paste.
  const FolderId id = folderIdOf(sourceFolder);
  if (id.known())
    for (int i = 1; i < level; ++i)
      if (run.walking[i] == id) return -1;
  run.walking[level] = id;

  // One listing buffer for the walk: after each sub-folder the folder is
  // listed again and the walk goes on after the child of that name.
  std::vector<DirEntry>& list = run.listing;
  list.resize(kMaxDeviceEntries + 1);
  int count = listDevice(sourceFolder, list.data());
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(list[i].name, "..") == 0 || std::strcmp(list[i].name, ".") == 0) continue;
    // The child is copied because the nested paste lists into the same buffer.
    const DirEntry child = list[i];
    if (pasteEntry(run, destFolder, sourceFolder, child, level) < 0) return -1;
    if (!isFolder(child)) continue;
    // The nested walk overwrote the shared listing, so the folder is listed again. A child no
    // longer at i is found by name and the walk resumes after it: with B at 3 before and at 4 now,
    // i becomes 4 and entry 5 comes next. A vanished child ends the paste.
    count = listDevice(sourceFolder, list.data());
    if (i >= count || std::strcmp(list[i].name, child.name) != 0) {
      int at = -1;
      for (int k = 0; k < count && at < 0; ++k)
        if (std::strcmp(list[k].name, child.name) == 0) at = k;
      if (at < 0) return -1;
      i = at;
    }
  }
  return 0;
}
