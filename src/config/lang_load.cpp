// Loading a language file over the built-in texts.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/config_state.h"
#include "config/lang_file.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/settings.h"
#include "core/text_value.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "ui/dialog.h"

namespace {

enum : int {
  kErrOpen = -2,
  kErrEmpty = -3,
  kErrNoMemFile = -4,
  kErrShortRead = -5,
  kErrParse = -6,
  kErrNoMemText = -7,
};

struct LangLoad {
  char prepared[kPathBytes] = {};
  char* file = nullptr;
  int errorId = 0;
  // The parser's code, or the length of a valid entry whose number is out of range, kept for the
  // report.
  int test = 0;
  int latestIndex = 0;
  char* failedEntry = nullptr;  // where the failing entry starts
  char* stoppedAt = nullptr;    // where the parser stopped
};

// The decimal string number (kept below INT_MAX when it is longer).
int entryIndex(const char* number) {
  long n = std::strtol(number, nullptr, 10);
  // Values above INT_MAX are capped, so 9999999999 gives 2147483647, which then fails the
  // kLangCount check.
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : int(n);
}

// The whole file plus a NUL, or an error id.
int readLangFile(LangLoad& load) {
  if (toDevicePath(settings().LANG_FILE, load.prepared) < 0) return kErrOpen;
  int fd = fioOpen(load.prepared, FIO_O_RDONLY);
  if (fd < 0) return kErrOpen;
  int size = fioLseek(fd, 0, FIO_SEEK_END);
  int error = 0;
  if (size <= 0) {
    error = kErrEmpty;
  } else if (!(load.file = static_cast<char*>(std::malloc(size_t(size) + 1)))) {
    error = kErrNoMemFile;
  } else {
    fioLseek(fd, 0, FIO_SEEK_SET);
    int got = fioRead(fd, load.file, size);
    // A failed read leaves an empty string and a short read ends at the bytes read, so the parser
    // always meets a NUL; got != size still reports the short read.
    load.file[got < 0 ? 0 : got] = '\0';
    if (got != size) error = kErrShortRead;
  }
  fioClose(fd);
  return error;
}

// First pass: checks every entry and sums the text sizes.
int measureEntries(LangLoad& load, size_t* total) {
  char* cursor = load.file;
  char *number, *text;
  *total = 0;
  for (;;) {
    char* entry = cursor;
    number = nullptr;
    int length = nextLangEntry(&cursor, &number, &text);
    if (length == kLangEnd) return 0;
    if (number) load.latestIndex = entryIndex(number);  // also for a failing entry
    if (length >= 0) {
      // Only entries numbered below kLangCount are counted, each text needing its length plus a
      // NUL in the block.
      if (load.latestIndex < kLangCount) {
        *total += size_t(length) + 1;
        continue;
      }
    }
    // A parser code, or an index at or above kLangCount, stops the load; in the latter case test
    // holds the entry's length.
    load.test = length;
    load.failedEntry = entry;
    load.stoppedAt = cursor;
    return kErrParse;
  }
}

// Second pass: copies the texts into one block and installs the new table.
int installEntries(LangLoad& load, size_t total) {
  char* block = static_cast<char*>(std::malloc(total + 1));
  if (!block) return kErrNoMemText;
  const char* staging[kLangCount + 1];
  // Starting from the built-in table means that numbers absent from the file keep their built-in
  // texts, and a number given twice takes its last text.
  std::memcpy(staging, kDefaultLanguage, sizeof staging);
  char* cursor = load.file;
  char* next = block;
  char *number, *text;
  // The first pass checked every entry, so this loop ends only at kLangEnd.
  for (int length; (length = nextLangEntry(&cursor, &number, &text)) >= 0;) {
    std::memcpy(next, text, size_t(length));
    next[length] = '\0';
    staging[entryIndex(number)] = next;
    next += length + 1;
  }
  std::memcpy(coreState().LangTable, staging, sizeof staging);
  // The block now belongs to the configuration state and is freed by the next load or by
  // ConfigState's destructor.
  configState().langTextBlock = block;
  return 0;
}

void composeReport(const LangLoad& load, char* report, size_t size) {
  int n = std::snprintf(report, size,
                        "LNG loading failed with error_id==%d and test==%d\n"
                        "The latest string index (possibly invalid) was %d\n",
                        load.errorId, load.test, load.latestIndex);
  // snprintf returns the length it wanted, so n can pass size; room is then 0 and the later parts
  // are skipped.
  auto room = [&] { return n >= 0 && size_t(n) < size ? size - size_t(n) : 0; };
  if (load.errorId == kErrOpen && room() > 0)
    n += std::snprintf(report + n, room(), "This was a failure to open the file:\n\"%s\"\n", load.prepared);
  if (load.errorId == kErrParse && room() > 0)
    n += std::snprintf(report + n, room(),
                       "This was a parsing error when trying to parse the text:\n\"%.100s\"\n"
                       "That attempt failed somehow, after reaching this point:\n\"%.100s\"\n",
                       load.failedEntry, load.stoppedAt);
  if (room() > 0) std::snprintf(report + n, room(), "Use either OK or CANCEL to continue (no diff)");
}

}  // namespace

int loadLanguageTable(char* report, size_t reportSize) {
  // The old texts are freed and the built-in table is installed before anything else, so the table
  // never points into a freed block.
  std::free(configState().langTextBlock);
  configState().langTextBlock = nullptr;
  installDefaultLanguage();
  if (reportSize > 0) report[0] = '\0';
  if (settings().LANG_FILE[0] == '\0') return 0;
  LangLoad load;
  size_t total = 0;
  load.errorId = readLangFile(load);
  if (load.errorId == 0) load.errorId = measureEntries(load, &total);
  if (load.errorId == 0) load.errorId = installEntries(load, total);
  if (load.errorId != 0) {
    composeReport(load, report, reportSize);
    // The built-in texts are installed again, so they are in force after any failure.
    installDefaultLanguage();
  }
  std::free(load.file);
  return load.errorId;
}

void loadLanguage() {
  char report[1024];
  // The dialog appears only on failure; launch keys and command strings are then rebuilt from
  // whichever table is in force.
  if (loadLanguageTable(report, sizeof report) != 0) confirmDialog(report);
  translateLaunchKeys();
  rebuildCommandStrings();
}
