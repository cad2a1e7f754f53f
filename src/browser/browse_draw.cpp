// Drawing the browser: rows with icons, marks and details, the scroll bar,
// the clipboard mark, the status and hint rows and the free space.
#include <cstdio>
#include <cstring>

#include "browser/browser_shared.h"
#include "browser/browser_state.h"
#include "browser/clipboard.h"
#include "browser/entry_format.h"
#include "core/language.h"
#include "core/settings.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/sjis.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Positions are offsets from kListLeft; the icon halves and the mark sit to the left of the text.
constexpr int kTextLeft = kListLeft + 4;
constexpr int kDetailsLeft = kListLeft + 356;
constexpr int kIconLeft = kListLeft - 11;
constexpr int kIconRight = kListLeft - 3;
constexpr int kMarkLeft = kListLeft - 6;

// Glyph pairs in the icon range: folder 284 and 285, file 288 and 289; a marked row uses the next
// pair (286 and 287, or 290 and 291).
enum : int { kGlyphFolder = 284, kGlyphFile = 288 };

// Matches a name ending in ".elf" in any case: | 0x20 lowers the letters. A NUL after the dot
// becomes 0x20 and fails the test, so reading stops at the end. "BOOT.ELF" matches, "A.ELFX" does
// not.
bool isElfName(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot && (dot[1] | 0x20) == 'e' && (dot[2] | 0x20) == 'l' && (dot[3] | 0x20) == 'f' && dot[4] == '\0';
}

void drawIcons(const DirEntry& entry, bool marked, int y) {
  // With icons off, only a marked row gets a star.
  if (settings().FB_NoIcons) {
    if (marked) textOut("*", kMarkLeft, y, settings().GUI_Col_4_ABGR, 1);
    return;
  }
  int glyph;
  GsColor colour;
  if (isFolder(entry)) {
    glyph = kGlyphFolder;
    colour = settings().GUI_Col_5_ABGR;
  } else {
    glyph = kGlyphFile;
    colour = isElfName(entry.name) ? settings().GUI_Col_6_ABGR : settings().GUI_Col_7_ABGR;
  }
  if (marked) glyph += 2;
  glyphDraw(glyph, kIconLeft, y, colour);
  glyphDraw(glyph + 1, kIconRight, y, colour);
}

void drawRow(const BrowserState& st, int index, int y) {
  const DirEntry& entry = st.entries[index];
  const GsColor colour = index == st.cursor ? settings().GUI_Col_3_ABGR : settings().GUI_Col_4_ABGR;
  // The parent row always shows "..", whatever the display mode.
  const bool parentRow = std::strcmp(entry.name, "..") == 0;
  if (parentRow) {
    textOut("..", kTextLeft, y, colour, 1);
  } else if (fsState().ShowMode == 2 && entry.title[0]) {
    sjisTextOut(entry.title, kTextLeft, y, colour, 1);
  } else {
    char text[kRowTextSize];
    cutEntryName(text, entry.name, isFolder(entry), fsState().ShowMode);
    textOut(text, kTextLeft, y, colour, 1);
  }
  if (fsState().ShowMode == 1 || fsState().ShowMode == 2) {
    char details[kRowTextSize];
    // The parent flag is passed only when ".." is the first row.
    formatDetails(details, entry, index == 0 && parentRow, fsState().listingSizesValid, fsState().listingTimesValid);
    textOut(details, kDetailsLeft, y, colour, 1);
  }
  drawIcons(entry, st.marks[index] != 0, y);
}

void drawScrollBar(const BrowserState& st) {
  // Drawn only when there are more entries than visible rows.
  if (st.count <= st.rows) return;
  const GsColor frames = settings().GUI_Col_2_ABGR;
  outlineBox(screen().width - 40, kFrameTop, screen().width - 16, screen().frameBottom, frames);
  const ScrollThumb thumb = scrollThumb(kListTop, screen().listBottom - kListTop, st.top, st.rows, st.count);
  fillSolid(frames, screen().width - 34, thumb.top, screen().width - 22, thumb.bottom);
}

void drawClipboardMark() {
  if (clipboard().count <= 0) return;
  fillSolid(0, screen().width - 32, kFrameTop + 2, screen().width - 18, kFrameTop + 16);
  // The inner square's colour tells a cut from a copy.
  fillSolid(clipboard().cut ? 0xC0 : 0xC000, screen().width - 28, kFrameTop + 6, screen().width - 22, kFrameTop + 12);
}

void drawFreeSpace(const BrowserState& st) {
  if (!fsState().freeSpaceShown) return;
  char text[64];
  formatFreeSpace(text, st.freeBytes);
  // Right-aligned at 8 pixels a character: a 12-character text starts 96 pixels left of width -
  // 16.
  const int x = screen().width - 16 - 8 * int(std::strlen(text));
  fillBackdrop(settings().GUI_Col_1_ABGR, x, kStatusRowY, screen().width - 16, kStatusRowY + 16);
  textOut(text, x, kStatusRowY, settings().GUI_Col_3_ABGR, 1);
}

}  // namespace

void formatFreeSpace(char* out, uint64_t bytes) {
  // More than 0xFFFFF bytes shows MB, 1024 or more shows KB, and less shows bytes. So 1572864
  // gives "[1.5MB free]", and 1048575 gives "[1024.0KB free]".
  if (bytes > 0xFFFFF)
    std::snprintf(out, 64, "[%.1fMB %s]", double(bytes) / 1024 / 1024, lang(93));
  else if (bytes >= 1024)
    std::snprintf(out, 64, "[%.1fKB %s]", double(bytes) / 1024, lang(93));
  else
    std::snprintf(out, 64, "[%dB %s]", int(bytes), lang(93));
}

void buildBrowserHint(char* out, int mode, const char* filter) {
  // Swapping keys exchanges the button symbols shown for OK and for back.
  const char ok = uiState().swapKeys ? '1' : '0';
  const char back = uiState().swapKeys ? '0' : '1';
  if (mode == BROWSE_MANAGER) {
    std::snprintf(out, kStatusTextSize,
                  "\xff%c:%s \xff" "3:%s \xff%c:%s \xff" "2:%s L1:%s R1:%s R2:%s Sel:%s", ok, lang(55), lang(69),
                  back, lang(84), lang(72), lang(300), lang(75), lang(76), lang(77));
    return;
  }
  char square[32];
  // With the filter "*" the hint offers "*->" the mode's filter; otherwise it offers the way back
  // to "*".
  if (std::strcmp(filter, "*") == 0)
    std::snprintf(square, sizeof square, "*->%s", modeFilterUpper(mode));
  else
    std::snprintf(square, sizeof square, "%s->*", modeFilterUpper(mode));
  // n is where the Start hint is appended, which happens only in the folder and save-target modes.
  int n = std::snprintf(out, kStatusTextSize, "\xff%c:%s \xff%c:%s \xff" "3:%s \xff" "2:%s R2:%s", ok, lang(55),
                        back, lang(56), lang(69), square, lang(76));
  if (mode == BROWSE_FOLDER || mode == BROWSE_SAVE_TARGET)
    std::snprintf(out + n, size_t(kStatusTextSize - n), " Start:%s", lang(71));
}

void drawBrowser(BrowserState& st) {
  screenClear(settings().GUI_Col_1_ABGR);
  // 18-pixel rows start 2 pixels higher.
  const int firstY = st.rowHeight == 18 ? kListTop - 2 : kListTop;
  for (int i = 0; i < st.rows && st.top + i < st.count; ++i) drawRow(st, st.top + i, firstY + st.rowHeight * i);
  drawScrollBar(st);
  drawClipboardMark();
  // The label is cut to 64 characters and the folder path to 900.
  if (st.showPath) std::snprintf(st.status, sizeof st.status, "%.64s: %.900s", lang(171), st.dir);
  buildBrowserHint(st.hint, st.mode, st.filter);
  screenTemplate(st.status, st.hint);
  // The free space is drawn after the template so it stays on top of the status row.
  drawFreeSpace(st);
}
