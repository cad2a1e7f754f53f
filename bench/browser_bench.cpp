// The browser's heaviest frame: a PAL screen of 26 rows, each with a long name,
// the details column and two icon glyphs, plus the scroll bar, status and hint.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "browser/browser_state.h"
#include "config/config_file.h"
#include "core/language.h"
#include "core/settings.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "platform/gs.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Builds a 200-entry manager listing: entry 0 is the parent "..", every fifth entry from 5 on is a
// plain folder and the rest are plain files, every seventh entry is marked, sizes grow by 123456
// bytes per index, and all entries share the same eight modification-time bytes.
std::unique_ptr<BrowserState> fullFolder() {
  auto st = std::make_unique<BrowserState>();
  st->mode = BROWSE_MANAGER;
  std::snprintf(st->dir, sizeof st->dir, "mass:/GAMES/COLLECTION/");
  std::snprintf(st->filter, sizeof st->filter, "*");
  st->count = 200;
  std::snprintf(st->entries[0].name, sizeof st->entries[0].name, "..");
  st->entries[0].mcTable.attr = kAttrFolder;
  for (int i = 1; i < st->count; ++i) {
    DirEntry& e = st->entries[i];
    std::snprintf(e.name, sizeof e.name, "A RATHER LONG FILE NAME NUMBER %04d WITH MORE WORDS.ELF", i);
    e.mcTable.attr = i % 5 == 0 ? kAttrPlainFolder : kAttrPlainFile;
    e.mcTable.size = 123456u * unsigned(i);
    const uint8_t time[8] = {0, 9, 53, 23, 21, 4, 0xE2, 0x07};
    std::memcpy(e.mcTable.modified, time, 8);
    st->marks[i] = i % 7 == 0;
  }
  st->rowHeight = 16;
  // The row count depends on the screen mode, so this must run after screenInit; the benchmark
  // checks that it comes out as 26 on PAL.
  st->rows = rowsPerPage(16);
  // With 26 rows, top 40 shows entries 40 to 65, so cursor 50 sits inside the page and the scroll
  // bar has a position to draw.
  st->top = 40;
  st->cursor = 50;
  st->redraw = true;
  return st;
}

// Language, settings, screen and font are set up once, before timing starts; each timed pass draws
// the whole browser and then executes the queued graphics commands, so the result covers building
// the frame and running it.
void BM_BrowserFullFrame(benchmark::State& state) {
  installDefaultLanguage();
  resetSettings();
  screenSetRegion('E');
  screenInit(GS_MODE_PAL);
  screenApplyMode(0);
  fontLoad("");
  fsState().ShowMode = 1;
  fsState().listingSizesValid = fsState().listingTimesValid = true;
  fsState().freeSpaceShown = true;
  auto st = fullFolder();
  st->freeBytes = 8268800;
  // The check runs before the loop, so a different page height is reported as a skip and not as a
  // timing.
  if (st->rows != 26) state.SkipWithError("the PAL list should hold 26 rows");
  for (auto _ : state) {
    drawBrowser(*st);
    gsQueueExec(screen().gs);
  }
  state.counters["rows"] = st->rows;
}
BENCHMARK(BM_BrowserFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
