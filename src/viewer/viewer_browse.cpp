// The picture viewer: folders of JPEG files as a list or as thumbnails,
// viewing one picture after another, and the slide show.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "browser/browser.h"
#include "browser/path_pad.h"
#include "core/language.h"
#include "core/settings.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/cdvd.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"
#include "viewer/viewer.h"
#include "viewer/viewer_part.h"
#include "viewer/viewer_state.h"

namespace {

// The two views of a folder: a list of names, or thumbnail boxes.
enum : int { kModeList = 1, kModeThumbs = 2 };
constexpr int kMenuLeft = kListLeft;
constexpr int kMenuTop = kListTop;
// The size of one thumbnail box on screen. Names are centred on x + 36, half the box width.
constexpr int kThumbBoxWidth = 72, kThumbBoxHeight = 55;

// The state of browsing one folder. entries has one spare slot beyond kMaxListing.
struct Browse {
  char folder[kPathSize] = {};
  std::unique_ptr<DirEntry[]> entries = std::make_unique<DirEntry[]>(kMaxListing + 1);
  int count = 0;
  int cursor = 0, top = 0, rows = 0;
  int mode = kModeList;
  // Indexed like entries and reset by doRefresh. Thumbnails are loaded lazily as rows come into
  // view.
  int thumbState[kMaxListing] = {};  // -1 not tried, 1 loaded, 0 none
  // The thumbTextures slot holding the entry's thumbnail. It is meaningful only where thumbState
  // is 1.
  int thumbSlot[kMaxListing] = {};
  int slotsUsed = 0;
  char selectName[256] = {};
  // A pending Right page move: thumbsBeforeDraw advances the cursor to pageTarget.
  int pageTarget = 0;
  bool pagePending = false;
  // How many characters the cursor's long thumbnail name has scrolled.
  int nameScroll = 0;
  int frameCounter = 0;
  // top at the last thumbnail draw, used to see whether the view moved down.
  int lastTop = 0;
  bool reload = false, goUp = false;
  bool refreshAsked = false;  // a key asked for the thumbnails to be read again
  bool refresh = false;       // thumbnails not yet drawn since the last refresh
  // Pictures shown since the last return to browsing.
  int shown = 0;
};

// List rows are 16 pixels each.
int listRows() { return (screen().listBottom - kMenuTop) / 16; }
// PAL screens fit 5 thumbnail rows, and other modes 4. The starting y and row spacing differ to
// match.
int thumbRows() { return screen().tvMode == TV_PAL ? 5 : 4; }
int thumbFirstY() { return kMenuTop + (screen().tvMode == TV_PAL ? 11 : 15); }
int thumbStep() { return screen().tvMode == TV_PAL ? 82 : 86; }

void setRows(Browse& b) { b.rows = b.mode == kModeList ? listRows() : thumbRows(); }

// Thumbnail loading starts over: video memory is reused from kPictureVram, slots are reused from
// 0, and every entry is untried. The next thumbnail draw loads the visible rows.
void doRefresh(Browse& b) {
  if (screen().gs) screen().gs->VramPointer = kPictureVram;
  b.cursor = 0;
  b.slotsUsed = 0;
  std::fill(std::begin(b.thumbState), std::end(b.thumbState), -1);
  b.refresh = true;
}

void doReload(Browse& b) {
  // Lists the folder's entries for the JPEG viewer, and resets the cursor and view.
  b.count = buildListing(b.folder, "jpg", b.entries.get(), BROWSE_VIEWER_JPG);
  b.cursor = 0;
  b.top = 0;
  // After going up, the folder just left becomes the cursor, with 3 rows shown above it. A
  // negative top is fixed by clampView.
  if (b.selectName[0]) {
    for (int i = 0; i < b.count; ++i) {
      if (std::strcmp(b.entries[i].name, b.selectName) == 0) {
        b.cursor = i;
        b.top = i - 3;
        break;
      }
    }
    b.selectName[0] = '\0';
  }
  // Kept non-negative so the comparison in thumbsBeforeDraw starts from a valid top.
  b.lastTop = std::max(0, b.top);
}

// Drops the trailing slash and cuts after the slash before it, so "a/b/" becomes "a/" with "b" as
// the name to select. A folder with no slash left becomes empty, selecting its whole old name.
void doGoUp(Browse& b) {
  size_t n = std::strlen(b.folder);
  if (n > 0 && b.folder[n - 1] == '/') b.folder[--n] = '\0';
  char* slash = std::strrchr(b.folder, '/');
  if (slash) {
    std::snprintf(b.selectName, sizeof b.selectName, "%s", slash + 1);
    slash[1] = '\0';
  } else {
    std::snprintf(b.selectName, sizeof b.selectName, "%s", b.folder);
    b.folder[0] = '\0';
  }
  doReload(b);
}

// The order matters. top is first kept within 0 to count - rows and the cursor within the entries,
// then top moves so that the cursor's row is on screen. With no entries, the cursor ends at 0.
void clampView(Browse& b) {
  if (b.top > b.count - b.rows) b.top = b.count - b.rows;
  if (b.top < 0) b.top = 0;
  if (b.cursor >= b.count) b.cursor = b.count - 1;
  if (b.cursor < 0) b.cursor = 0;
  if (b.cursor >= b.top + b.rows) b.top = b.cursor - b.rows + 1;
  if (b.top > b.cursor) b.top = b.cursor;
}

void entryPath(const Browse& b, int index, char* out) {
  std::snprintf(out, kPathSize, "%s%s", b.folder, b.entries[index].name);
}

// Only untried entries are loaded, and entries that are not files get no thumbnail. Each entry is
// offered the next unused slot, which is used up only when the load succeeds. Once all kThumbSlots
// are used, no more thumbnails load.
void tryThumbnail(Browse& b, int k) {
  if (k < 0 || k >= b.count || b.thumbState[k] != -1) return;
  if (!isFile(b.entries[k])) {
    b.thumbState[k] = 0;
    return;
  }
  char path[kPathSize];
  entryPath(b, k, path);
  b.thumbSlot[k] = b.slotsUsed;
  b.thumbState[k] = b.slotsUsed < kThumbSlots ? loadThumbnail(path, b.slotsUsed) : 0;
  if (b.thumbState[k] == 1) ++b.slotsUsed;
}

// Loading ahead of the thumbnail drawing as the view moves down.
void thumbsBeforeDraw(Browse& b) {
  // When the view has moved down, the cursor's thumbnail is loaded. A pending page move then walks
  // the cursor to its target one entry at a time, loading each thumbnail.
  if (b.top > b.lastTop) {
    tryThumbnail(b, b.cursor);
    while (b.pagePending && b.cursor < b.pageTarget && b.cursor < b.count - 1) {
      ++b.cursor;
      tryThumbnail(b, b.cursor);
    }
    b.pagePending = false;
  } else if (b.top == b.lastTop && b.pagePending) {
    b.cursor = std::min(b.pageTarget, b.count - 1);
    b.pagePending = false;
  }
  b.lastTop = b.top;
}

// The first viewer icon's 16 x 16 texture is stretched to 32 x 35 inside the box, drawn with
// alpha.
void drawIcon(int x, int y) {
  gsSetPrimAlpha(screen().gs, 1);
  gsPrimSpriteTexture(screen().gs, &viewerPart().viewerIcons[0], float(x + 20), float(y + 10), 0, 0, float(x + 52), float(y + 45), 16,
                      16, 0, 0x80808080);
  gsSetPrimAlpha(screen().gs, 0);
}

void drawThumbName(const Browse& b, int index, const char* name, int x, int y, GsColor colour) {
  const int w = textOut(name, 0, y, colour, 0);
  // A name that fits the box width is centred under the box.
  if (w <= kThumbBoxWidth) {
    textOut(name, x + 36 - w / 2, y, colour, 1);
    return;
  }
  char window[16];
  // The cursor's long name shows a 10-character window starting at nameScroll. Other long names
  // show their first 7 characters and "...".
  if (index == b.cursor) {
    // min keeps the start inside the name when nameScroll runs past its end.
    std::snprintf(window, sizeof window, "%.10s", name + std::min<size_t>(size_t(b.nameScroll), std::strlen(name)));
    const int ww = textOut(window, 0, y, colour, 0);
    textOut(window, x + 36 - ww / 2, y, colour, 1);
  } else {
    std::snprintf(window, sizeof window, "%.7s...", name);
    textOut(window, x - 4, y, colour, 1);
  }
}

void drawThumbs(Browse& b) {
  thumbsBeforeDraw(b);
  const int x = kMenuLeft + 13;
  int y = thumbFirstY();
  for (int i = b.top; i < b.top + b.rows && i < b.count; ++i, y += thumbStep()) {
    const DirEntry& e = b.entries[i];
    const GsColor colour = i == b.cursor ? settings().GUI_Col_3_ABGR : settings().GUI_Col_4_ABGR;
    char name[kPathSize];
    if (isFolder(e)) {
      std::snprintf(name, sizeof name, "%s/", e.name);
      // Folders are marked as having no thumbnail and show the icon.
      b.thumbState[i] = 0;
      drawIcon(x, y);
    } else {
      std::snprintf(name, sizeof name, "%s", e.name);
      // Loads happen only on the pass right after a refresh; otherwise thumbsBeforeDraw loads as
      // the view moves.
      if (b.refresh) tryThumbnail(b, i);
      if (b.thumbState[i] == 1) {
        tintFromBrightness(settings().SKIN_Brightness);
        gsPrimSpriteTexture(screen().gs, &uiState().thumbTextures[b.thumbSlot[i]], float(x), float(y), 0, 0,
                            float(x + kThumbBoxWidth), float(y + kThumbBoxHeight), kThumbWidth, kThumbHeight, 0,
                            screen().skinTint);
        tintFromBrightness(50);
      } else {
        drawIcon(x, y);
      }
    }
    outlineBox(x, y, x + kThumbBoxWidth, y + kThumbBoxHeight, colour);
    drawThumbName(b, i, name, x, y + 58, colour);
  }
  // The cursor's long name scrolls one character every 16 passes.
  if (b.cursor >= 0 && b.cursor < b.count && b.frameCounter % 16 == 0) {
    const int w = textOut(b.entries[b.cursor].name, 0, 0, 0, 0) + (isFolder(b.entries[b.cursor]) ? 8 : 0);
    // A folder's width includes 8 pixels for its slash. The scroll wraps to 0 after w / 8 - 10
    // steps, 10 being the window length.
    if (w > kThumbBoxWidth && ++b.nameScroll > w / 8 - 10) b.nameScroll = 0;
  }
}

void drawList(const Browse& b) {
  for (int i = b.top; i < b.top + b.rows && i < b.count; ++i) {
    const DirEntry& e = b.entries[i];
    const GsColor colour = i == b.cursor ? settings().GUI_Col_3_ABGR : settings().GUI_Col_4_ABGR;
    char text[300];
    if (std::strcmp(e.name, "..") == 0) {
      std::snprintf(text, sizeof text, "..");
    } else {
      // Over-long names are cut with "~" as their last character. A folder's cut name gets a
      // slash, so both kinds end at 81 characters.
      const size_t limit = isFolder(e) ? 80 : 81;
      std::snprintf(text, sizeof text, "%s", e.name);
      if (std::strlen(text) > limit) {
        text[limit] = '\0';
        text[limit - 1] = '~';
      }
      if (isFolder(e)) std::strcat(text, "/");
    }
    // The width limit of 568 lets textOut narrow the advance for long lines.
    textOut(text, kMenuLeft + 4, kMenuTop + 16 * (i - b.top), colour, 1, 568);
  }
}

void drawBrowse(Browse& b) {
  screenClear(settings().GUI_Col_1_ABGR);
  if (b.mode == kModeList)
    drawList(b);
  else
    drawThumbs(b);
  // The scroll bar appears only when the entries outnumber the rows. Its marker covers top / count
  // to (top + rows) / count of height h.
  if (b.count > b.rows) {
    const GsColor frames = settings().GUI_Col_2_ABGR;
    outlineBox(screen().width - 40, kFrameTop, screen().width - 16, screen().frameBottom, frames);
    const int h = screen().listBottom - kMenuTop + 8;
    const int d1 = h * b.top / b.count, d2 = h * (b.top + b.rows) / b.count;
    fillSolid(frames, screen().width - 34, kMenuTop + d1 - 4, screen().width - 22, kMenuTop + d2 - 4);
  }
  char title[kPathSize + 64];
  std::snprintf(title, sizeof title, "%s %s: %s", lang(289), lang(171), b.folder);
  char footer[256];
  // 0xFF escapes put pad icons into the footer. The confirm icon follows swapKeys.
  std::snprintf(footer, sizeof footer,
                "\xff%c:%s \xff" "3:%s \xff" "2:%s Sel:%s Start:%s L1/R1:%dsec L2:%s R2:%s", uiState().swapKeys ? '1' : '0',
                lang(78), lang(69), lang(b.mode == kModeList ? 79 : 80), lang(77), lang(81), viewer().timer,
                transitionName(viewer().transition), lang(76));
  screenTemplate(title, footer);
  screenPresent();
  // The refresh pass lasts exactly one draw.
  b.refresh = false;
}

// Back to browsing after viewing: the skin returns when the full-screen
// picture took its place, and the thumbnails are read again.
void finishViewing(Browse& b) {
  if (uiState().viewerPicture.fullScreen) imageLoad(0, nullptr, 0);
  // A full-screen picture shown at any time during the viewing covered the icons.
  loadViewerIcons();
  // The next viewing starts unrotated, and thumbnail loading starts over.
  uiState().viewerPicture.rotation = 0;
  b.shown = 0;
  doRefresh(b);
  viewer().leave = 0;
  viewer().running = 0;
}

// One picture of the folder; true when it loaded.
bool showEntry(Browse& b, int index) {
  // The entry's path goes into viewer().picturePath, which showPicture loads. Rotation is reset
  // for each picture.
  entryPath(b, index, viewer().picturePath);
  showPicture();
  uiState().viewerPicture.rotation = 0;
  return uiState().viewerPicture.loaded != 0;
}

// Passes over the folder from entry start while the slide show runs. A pass
// that shows nothing ends it.
void slideShow(Browse& b, int start) {
  for (;;) {
    int shownInPass = 0;
    for (int e = start; e < b.count;) {
      if (showEntry(b, e)) {
        ++b.shown;
        ++shownInPass;
      }
      // For a previous-picture request, e - 2 plus the loop's ++e lands on the entry before. Near
      // the start of the list, it wraps to near the end.
      if (viewer().direction == -1) e = e - 2 >= 0 ? e - 2 : e + b.count - 3;
      viewer().direction = 0;
      if (viewer().leave) break;
      ++e;
    }
    start = 0;
    // While the show runs, each new pass starts from entry 0. The show ends when the viewer is
    // left, the show is stopped, or a whole pass loaded nothing.
    if (!viewer().running || viewer().leave || shownInPass == 0) break;
  }
  finishViewing(b);
}

// OK on a file: the picture, then the next or previous on request; a folder
// in which nothing loads ends after one pass over its entries.
void viewFrom(Browse& b) {
  viewerPart().viewingFromList = true;
  int misses = 0;
  for (;;) {
    if (viewer().running) {
      slideShow(b, b.cursor);
      return;
    }
    const bool loaded = showEntry(b, b.cursor);
    if (loaded) {
      ++b.shown;
      misses = 0;
    } else if (++misses > b.count) {
      break;
    }
    // Entries that do not load, such as folders, are skipped forwards.
    if (viewer().direction == 1 || !loaded) {
      viewer().direction = 0;
      if (++b.cursor >= b.count) b.cursor = 0;
      continue;
    }
    if (viewer().direction == -1) {
      viewer().direction = 0;
      // Going back from entry 1 wraps to the last entry, so entry 0 is passed over.
      if (--b.cursor <= 0) b.cursor += b.count - 1;
      continue;
    }
    // A slide show started during viewing carries on from the entry after the current one.
    if (viewer().running && !viewer().leave && b.shown > 0) {
      slideShow(b, b.cursor + 1);
      return;
    }
    break;
  }
  finishViewing(b);
}

// Detaches any mounted PFS slot of the two.
void releaseMounts() {
  for (int slot = 0; slot < 2; ++slot)
    if (fsState().pfsSlots[slot].mounted[0]) detachPfsSlot(slot);
}

// Acts on one key press; false when the viewer is to close.
bool onKey(Browse& b, uint32_t p) {
  if (p & PAD_UP) {
    --b.cursor;
  } else if (p & PAD_DOWN) {
    ++b.cursor;
  } else if (p & PAD_LEFT) {
    // Left moves up a page. clampView keeps the result in range.
    b.cursor = b.cursor + 1 - b.rows;
  } else if (p & PAD_RIGHT) {
    // Right moves one entry now. thumbsBeforeDraw carries out the rest of the page move on the
    // next thumbnail draw.
    b.pageTarget = b.cursor + b.rows - 1;
    b.pagePending = true;
    ++b.cursor;
  } else if (p & PAD_TRIANGLE) {
    b.goUp = true;
    b.refreshAsked = true;
  } else if (p & PAD_SQUARE) {
    if (b.mode == kModeList) {
      b.mode = kModeThumbs;
      b.cursor = 0;
      b.refreshAsked = true;
    } else {
      b.mode = kModeList;
    }
    setRows(b);
  } else if (p & PAD_R1) {
    // Here the timer is kept within 1-300.
    viewer().timer = std::min(300, viewer().timer + 1);
  } else if (p & PAD_L1) {
    viewer().timer = std::max(1, viewer().timer - 1);
  } else if (p & PAD_R2) {
    char chosen[kBrowsePathSize] = "";
    // The folder changes only when a path is chosen in the path pad.
    if (pathPadScreen(b.folder, chosen)) {
      std::snprintf(b.folder, sizeof b.folder, "%s", chosen);
      b.reload = true;
      b.refreshAsked = true;
    }
  } else if (p & PAD_L2) {
    // L2 cycles the transitions backwards through 1-4.
    viewer().transition = viewer().transition <= 1 ? 4 : viewer().transition - 1;
  } else if (p & confirmButton()) {
    // With no entries, confirm does nothing.
    if (b.cursor < 0 || b.cursor >= b.count) return true;
    const DirEntry& e = b.entries[b.cursor];
    if (isFolder(e) && std::strcmp(e.name, "..") == 0) {
      b.goUp = true;
      b.refreshAsked = true;
    } else if (isFolder(e)) {
      size_t n = std::strlen(b.folder);
      // Entering a folder appends its name and a slash.
      std::snprintf(b.folder + n, sizeof b.folder - n, "%s/", e.name);
      b.reload = true;
      b.refreshAsked = true;
    } else {
      viewFrom(b);
    }
  } else if (p & PAD_SELECT) {
    return false;
  } else if (p & PAD_START) {
    // The slide show needs a folder and starts at entry 0.
    if (b.folder[0]) {
      viewer().running = 1;
      viewerPart().viewingFromList = false;
      slideShow(b, 0);
    }
  }
  return true;
}

}  // namespace

void jpgViewer() {
  viewer() = ViewerState{};
  // The saved timer is clamped to 1-3600. A saved transition outside 1-4 falls back to 2.
  viewer().timer = std::clamp(settings().JpgView_Timer, 1, 3600);
  viewer().transition = settings().JpgView_Trans >= 1 && settings().JpgView_Trans <= 4 ? settings().JpgView_Trans : 2;
  uiState().viewerPicture.fullScreen = settings().JpgView_Full;
  uiState().viewerPicture.rotation = 0;
  viewerPart().viewingFromList = false;
  // Mounts are released on entry and again on leaving.
  releaseMounts();
  auto b = std::make_unique<Browse>();
  doRefresh(*b);
  setRows(*b);
  loadViewerIcons();
  b->count = buildListing(b->folder, "jpg", b->entries.get(), BROWSE_VIEWER_JPG);

  for (;;) {
    padWaitReady(0, 0);
    if (inputPoll() && uiState().pressedMask != 0) {
      b->nameScroll = 0;
      b->frameCounter = 0;
      if (!onKey(*b, uiState().pressedMask)) break;
    }
    // The refresh runs before going up or reloading, so the cursor placed by doReload survives
    // doRefresh's reset to 0.
    if (b->refreshAsked) {
      b->refreshAsked = false;
      doRefresh(*b);
    }
    if (b->goUp) {
      b->goUp = false;
      doGoUp(*b);
    } else if (b->reload) {
      b->reload = false;
      doReload(*b);
    }
    // While the folder is on the disc, the drive is stopped on every pass of the loop.
    if (hasPrefix(b->folder, "cdfs")) cdStop();
    clampView(*b);
    ++b->frameCounter;
    drawBrowse(*b);
  }

  releaseMounts();
  // The timer, transition and full-screen choice made while viewing are kept in the settings.
  settings().JpgView_Timer = viewer().timer;
  settings().JpgView_Trans = viewer().transition;
  settings().JpgView_Full = uiState().viewerPicture.fullScreen;
}
