// State one paste command shares between the engine's levels: its mode, the
// stream slot of each level (attribute file or PSU archive), the PSU entry
// counter, the progress counters, the folders being walked and the listing
// buffer. pasteClipboard makes one for each command and hands it down.
#pragma once
#include <cstdint>
#include <vector>

#include "browser/paste.h"
#include "fs/dir_entry.h"

enum StreamKind : int {
  kStreamNone = 0,
  kStreamBackupWrite = 1,
  kStreamBackupRead = 2,
  kStreamPsuWrite = 3,
  kStreamPsuRead = 4,
};

struct StreamSlot {
  int fd = -1;
  int kind = kStreamNone;
};

// A folder's identity on its medium (zero when the device gives none).
struct FolderId {
  uint32_t words[3] = {};
  bool known() const { return words[0] | words[1] | words[2]; }
  bool operator==(const FolderId&) const = default;
};

struct PasteState {
  int mode = 0;  // PasteMode: 0 Paste, 1 card backup, 2 card restore, 3 PSU export, 4 PSU import, 5 Paste+Rename
  // slots[level + 1]; slots[0] is the slot above level 0.
  StreamSlot slots[kPasteMaxDepth + 2];
  int32_t psuCount = 0;
  uint64_t writtenTotal = 0;
  uint64_t startMs = 0;
  uint64_t lastDrawMs = 0;   // when the progress box was last drawn
  bool drawn = false;        // a progress box has been drawn this command
  // walking[level]: the folder listed at that level, to catch a folder met
  // again below itself (a loop on a damaged medium).
  FolderId walking[kPasteMaxDepth + 2];
  // One listing buffer for the whole walk: after each sub-folder the folder is
  // listed again and the walk goes on after the child of that name.
  std::vector<DirEntry> listing;
};

inline StreamSlot& levelSlot(PasteState& run, int level) { return run.slots[level + 1]; }
inline StreamSlot& parentSlot(PasteState& run, int level) { return run.slots[level]; }

// Pastes entry of sourceDir into destinationDir at recursion level (0 for a
// clipboard entry). Negative on failure, else 0 or the attribute mask used.
int pasteEntry(PasteState& run, const char* destinationDir, const char* sourceDir, const DirEntry& entry, int level);
// The file steps and the folder steps of pasteEntry (w: the destination's entry).
int pasteFile(PasteState& run, const char* destDir, const char* sourceDir, const DirEntry& e, const DirEntry& w,
              int level);
int pasteFolder(PasteState& run, const char* destDir, const char* sourceDir, DirEntry e, const DirEntry& w, int level);
// Lists sourceFolder (a user path ending in '/') and pastes every child into
// destFolder at level; the first failure ends it with -1.
int pasteChildren(PasteState& run, const char* destFolder, const char* sourceFolder, int level);

// Card attributes and times for a pasted entry at destination (a device path).
// Returns the mask used (0 when none applies).
int applyPastedAttributes(const char* destination, const char* sourcePath, McTable table, bool folder);
// Sets the card information of destination (a "mc" or "vmc" device path) from
// table with the restore mask (attribute word and both times). Negative on failure.
int setCardInformation(const char* destination, const McTable& table);

// The buffer size for a copy between these two device paths.
int pasteBufferSize(const char* destination, const char* source);

// The progress box for the chunk about to be copied (drawn at most once per frame).
void pasteProgress(PasteState& run, const DirEntry& e, uint64_t remaining, uint64_t* prevMs, uint64_t* prevTotal);
// The progress text for these figures (exposed for tests).
void progressText(char* out, size_t size, const char* name, uint64_t remaining, uint64_t delta, uint64_t elapsedMs,
                  uint64_t written, uint64_t sinceStartMs);

// True when the pad reports a new press and the user answers no to "Continue transfer ?".
bool userStopsTransfer();

// PSU archives: the export's folder steps at level 0, the import of a ".psu" file.
int psuExportFolder(PasteState& run, const char* destDir, const char* sourceDir, const DirEntry& e, int level);
int psuImportFile(PasteState& run, const char* destDir, const char* sourceDir, const DirEntry& e, int level);
// Makes the destination folder w in destDir, asking on a name conflict
// (after yes: replaced in modes 1, 2 and 4, joined in 0 and 5). Negative on failure.
int psuMakeFolder(const PasteState& run, const char* destDir, const DirEntry& w);
// True when name ends in ".psu" in any case.
bool isPsuName(const char* name);
