// Drawing the partition manager: the disk's state and the selected
// partition's details on the left, the partition list on the right.
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "hdd/hdd_manager.h"
#include "hdd/hdd_part.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Positions and sizes for the left panel, rebuilt by panelLayout on every draw so that they follow
// the current TV mode and screen width.
struct PanelLayout {
  int middle;     // x the texts are centred on
  int right;      // the vertical separator
  int step;       // from one block to the next
  int sizeStep;   // ... before the size block
  int radiusX, radiusY;
  int chartGap;   // from the line above a chart to its top
};

// PAL gets slightly larger steps and a larger, rounder chart than the other mode. middle is the
// centre of the span from kListLeft to 25 pixels short of half the screen width, and right sits 20
// pixels short of that half.
PanelLayout panelLayout() {
  const bool pal = screen().tvMode == TV_PAL;
  PanelLayout l;
  l.right = screen().width / 2 - 20;
  l.middle = kListLeft + (screen().width / 2 - kListLeft - 25) / 2;
  l.step = pal ? 27 : 26;
  l.sizeStep = pal ? 28 : 27;
  l.radiusX = pal ? 55 : 45;
  l.radiusY = pal ? 55 : 40;
  l.chartGap = pal ? 25 : 20;
  return l;
}

void centred(const PanelLayout& l, const char* text, int y, GsColor colour) {
  // Centring assumes 8-pixel characters, so a 10-character text starts 40 pixels left of middle. A
  // text too long for that is pinned 4 pixels inside the frame, and textOut's width argument clips
  // it 4 pixels before the separator.
  int x = l.middle - 4 * int(std::strlen(text));
  if (x < kFrameLeft + 4) x = kFrameLeft + 4;
  textOut(text, x, y, colour, 1, l.right - 4 - x);
}

void separator(const PanelLayout& l, int lineY) {
  // The bar is 2 pixels high and sits 6 pixels above where the next block starts (lineY + step).
  // It runs from the frame's left edge to the vertical separator.
  const int y = lineY + l.step - 6;
  fillSolid(settings().GUI_Col_2_ABGR, kFrameLeft, y, l.right, y + 2);
}

// A chart below the line at lineY; returns the y of the line it stands for.
int chart(const PanelLayout& l, int lineY, int percent, bool labelled) {
  // The ellipse's top edge lands chartGap below lineY. Its centre is shifted one horizontal radius
  // left of middle, leaving room for the label drawn to its right.
  const int cy = lineY + l.radiusY + l.chartGap;
  const int cx = l.middle - l.radiusX;
  drawUsageChart(cx, cy, l.radiusX, l.radiusY, percent);
  if (labelled) {
    char text[64];
    std::snprintf(text, sizeof text, "%d%% %s", percent, lang(223));
    textOut(text, cx + l.radiusX + 12, cy - 8, settings().GUI_Col_4_ABGR, 1);
  }
  // This y is 12 pixels above the ellipse's bottom edge, so separator, which adds step - 6, places
  // its bar just below the chart.
  return cy + l.radiusY - 12;
}

void sizeLine(const PanelLayout& l, int textId, uint64_t mb, int y) {
  char text[96];
  std::snprintf(text, sizeof text, "%s: %d %s", lang(textId), int(mb), lang(181));
  centred(l, text, y, settings().GUI_Col_4_ABGR);
}

// Lines are 16 pixels apart from y. PFS shows raw, used and free sizes with a chart of the free
// share: 300 free of 1200 raw draws 25. The two game kinds show either the size or the loaded game
// details. Every other kind shows its size, a kind text and a chart at 0 percent, whose lines all
// take the second colour.
void drawDetails(const PanelLayout& l, const HddPartition& p, int y) {
  const GsColor normal = settings().GUI_Col_4_ABGR;
  char text[128];
  switch (p.type) {
    case HDD_KIND_PFS:
      sizeLine(l, 234, p.rawSize, y);
      sizeLine(l, 235, p.pfsUsed, y + 16);
      sizeLine(l, 236, p.pfsFree, y + 32);
      // A raw size of 0 gives 0 percent rather than dividing by zero.
      chart(l, y + 32, p.rawSize ? int(p.pfsFree * 100 / p.rawSize) : 0, false);
      break;
    case HDD_KIND_GAME:
      sizeLine(l, 224, p.size, y);
      centred(l, lang(228), y + 64, normal);
      break;
    case HDD_KIND_GAME_SHOWN:
      centred(l, lang(229), y, normal);
      centred(l, p.game.name, y + 16, normal);
      std::snprintf(text, sizeof text, "%s: %s", lang(230), p.game.startup);
      centred(l, text, y + 32, normal);
      sizeLine(l, 231, p.size, y + 48);
      // A disc type of 1 picks one text, and any other value picks the other.
      centred(l, lang(p.game.discType == 1 ? 232 : 233), y + 64, normal);
      break;
    default:
      sizeLine(l, 224, p.size, y);
      centred(l, lang(p.type == HDD_KIND_SYSTEM ? 225 : 226), y + 16, normal);
      chart(l, y + 16, 0, false);
      break;
  }
}

// The header, the connection and format line, and the full-height vertical separator are drawn on
// every call. An unformatted disk stops there, so no totals, chart or details appear.
void drawPanel(const PanelLayout& l, int selection) {
  const HddState& st = hddState();
  const GsColor normal = settings().GUI_Col_4_ABGR;
  int y = kListTop;
  centred(l, lang(215), y, settings().GUI_Col_3_ABGR);
  separator(l, y);
  y += l.step;
  char text[128];
  std::snprintf(text, sizeof text, "%s:  %s / %s:  %s", lang(216), lang(st.connected ? 218 : 219), lang(217),
                lang(st.formatted ? 218 : 219));
  centred(l, text, y, normal);
  separator(l, y);
  fillSolid(settings().GUI_Col_2_ABGR, l.right, kFrameTop, l.right + 2, screen().frameBottom);
  if (!st.formatted) return;

  y += l.sizeStep;
  // Total, used and free are drawn 16 pixels apart, so the chart starts below the third line, at y
  // + 32.
  const int ids[3] = {220, 221, 222};
  const uint64_t values[3] = {st.totalMb, st.usedMb, st.freeMb};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(text, sizeof text, "%s: %u %s", lang(ids[i]), unsigned(values[i]), lang(181));
    centred(l, text, y + 16 * i, normal);
  }
  y = chart(l, y + 32, st.freePercent, true);
  separator(l, y);
  y += l.step;
  // An out-of-range selection, as with an empty table, draws no details.
  if (selection >= 0 && selection < st.count) drawDetails(l, st.table[selection], y);
}

void drawList(int selection, int firstVisible) {
  const HddState& st = hddState();
  const int lines = hddLinesPerPage();
  // Names start 4 pixels left of the screen's centre and are clipped 44 pixels before its right
  // edge, which leaves room for the scroll bar.
  const int x = screen().width / 2 - 4;
  for (int i = 0; i < lines && firstVisible + i < st.count; ++i) {
    const int index = firstVisible + i;
    const GsColor colour = index == selection ? settings().GUI_Col_3_ABGR : settings().GUI_Col_4_ABGR;
    textOut(st.table[index].name, x, kListTop + 16 * i, colour, 1, screen().width - 44 - x);
  }
  // The scroll bar is drawn only when there are more entries than one page holds.
  if (st.count <= lines) return;
  const GsColor frames = settings().GUI_Col_2_ABGR;
  outlineBox(screen().width - 40, kFrameTop, screen().width - 16, screen().frameBottom, frames);
  // The thumb covers firstVisible to firstVisible + lines out of count, scaled over the list
  // height plus 8. Example: span 328, 100 entries, 20 lines and firstVisible 40 give a top of
  // kListTop + 131 - 4 and a bottom of kListTop + 196 - 4.
  const int span = screen().listBottom - kListTop + 8;
  const int top = kListTop + span * firstVisible / st.count - 4;
  const int bottom = kListTop + span * (firstVisible + lines) / st.count - 4;
  fillSolid(frames, screen().width - 34, top, screen().width - 22, bottom);
}

}  // namespace

// Each list line is 16 pixels high, and the division rounds down: a height of 330 gives 20 lines.
int hddLinesPerPage() { return (screen().listBottom - kListTop) / 16; }

void drawHddManager(int selection, int firstVisible) {
  screenClear(settings().GUI_Col_1_ABGR);
  const PanelLayout l = panelLayout();
  drawPanel(l, selection);
  // The list, like the panel's lower half, appears only on a formatted disk.
  if (hddState().formatted) drawList(selection, firstVisible);
  char hint[160];
  // n marks where the fixed part of the hint ends, and the text for either game kind is appended
  // at that point.
  int n = std::snprintf(hint, sizeof hint, "R1:%s  \xff" "3:%s", lang(237), lang(77));
  // The type is -1 when the selection is out of range, so neither game text is added.
  const int type = selection >= 0 && selection < hddState().count ? hddState().table[selection].type : -1;
  if (type == HDD_KIND_GAME) std::snprintf(hint + n, sizeof hint - size_t(n), " \xff" "2:%s", lang(238));
  if (type == HDD_KIND_GAME_SHOWN) std::snprintf(hint + n, sizeof hint - size_t(n), " \xff" "2:%s", lang(325));
  screenTemplate(lang(239), hint);
}
