// The state of one browser call, and the steps of its loop.
#pragma once
#include <cstdint>

#include "browser/browser.h"
#include "fs/dir_entry.h"

constexpr int kStatusTextSize = 1024;
constexpr int kStayInBrowser = -2;  // a key handler's "go on browsing"

struct BrowserState {
  int mode = 0;
  char dir[kBrowsePathSize] = {};        // "" is the device list; otherwise ends in '/'
  DirEntry entries[kMaxListing];         // entry 0 is ".." except at the root
  int count = 0;
  int cursor = 0;
  int top = 0;                           // first visible row
  uint8_t marks[kMaxListing] = {};
  int marked = 0;
  char filter[8] = {};                   // lower case; "*" for every file
  bool reload = false;
  bool moveUp = false;
  bool reselect = false;
  char reselectName[kBrowsePathSize] = {};
  bool showPath = true;                  // the status row shows the path
  bool redraw = true;
  bool redrawBefore = false;
  uint64_t freeBytes = 0;                // valid while freeSpaceShown is set
  char status[kStatusTextSize] = {};
  char hint[kStatusTextSize] = {};
  int rowHeight = 16;
  int rows = 22;
};

// Mode table.
const char* modeFilter(int mode);       // lower case, "*" for all files
const char* modeFilterUpper(int mode);  // as the hint row shows it
// The folder a call starts in (out: kBrowsePathSize).
void startDirectory(int mode, const char* lastDir, const char* miscPrefix, char* out);

// Navigation.
// Cuts dir (ending in '/') to its parent and writes the name to reselect there.
void parentFolder(char* dir, char* rememberedName);
void moveToParent(BrowserState& st);
// False (nothing changes) when the folder's path would not fit.
bool enterFolder(BrowserState& st, const char* name);
void reloadListing(BrowserState& st);
// Keeps cursor and top inside the listing and the cursor on the page.
void clampView(int& cursor, int& top, int count, int rows);
// Rows per page for a row height.
int rowsPerPage(int rowHeight);
// Row height: 18 while game titles are shown with the kanji font, else 16.
int browserRowHeight();

// The free space of the current folder's medium (cards, virtual cards, partitions).
void findFreeSpace(BrowserState& st);

// Keys of one pass; returns kStayInBrowser or the browser's result.
int browserKeys(BrowserState& st, char* out);
// The file manager's menu and its commands.
void runFileMenu(BrowserState& st);

// Drawing of a whole frame (not presented).
void drawBrowser(BrowserState& st);
void buildBrowserHint(char* out, int mode, const char* filter);
// The free-space label, "" when none is known.
void formatFreeSpace(char* out, uint64_t bytes);

// Reloads and then puts the cursor on the entry of that name.
void reloadSelecting(BrowserState& st, const char* name);
// Text of the status row for a command's outcome (the path display goes off).
void setStatus(BrowserState& st, const char* format, ...) __attribute__((format(printf, 2, 3)));
