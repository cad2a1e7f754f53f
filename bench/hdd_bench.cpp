// The partition manager's frame with 40 partitions: the size block and the
// disk's chart, a PFS partition's details with its own chart, a page of names
// and the scroll bar, on the taller PAL screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "config/config_file.h"
#include "core/language.h"
#include "core/settings.h"
#include "hdd/hdd_manager.h"
#include "hdd/hdd_part.h"
#include "platform/gs.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

void fortyPartitions() {
  HddState& st = hddState();
  std::memset(&st, 0, sizeof st);
  st.connected = st.formatted = 1;
  st.totalMb = 476940;
  st.count = 40;
  for (int i = 0; i < st.count; ++i) {
    HddPartition& p = st.table[i];
    std::snprintf(p.name, sizeof p.name, i < 5 ? "__system%d" : "PP.HDL.SLUS_%03d.%02d.A LONG NAME", i, i);
    p.size = 1024u * unsigned(1 + i % 4);
    p.rawSize = p.size;
    p.pfsFree = p.size / 3;
    p.pfsUsed = p.rawSize - p.pfsFree;
    p.index = i;
    p.type = i % 3 == 0 ? HDD_KIND_PFS : HDD_KIND_GAME;
    st.usedMb += p.size;
  }
  hddRecomputeFree(st);
}

void BM_HddManagerFrame40(benchmark::State& state) {
  installDefaultLanguage();
  resetSettings();
  screenSetRegion('E');
  screenInit(GS_MODE_PAL);
  screenApplyMode(0);
  fontLoad("");
  fortyPartitions();
  const int selection = 30;  // a PFS partition: two charts
  const int first = selection - hddLinesPerPage() + 1;
  if (hddState().count <= hddLinesPerPage()) state.SkipWithError("the list should need a scroll bar");
  for (auto _ : state) {
    drawHddManager(selection, first);
    gsQueueExec(screen().gs);
  }
  state.counters["partitions"] = hddState().count;
}
BENCHMARK(BM_HddManagerFrame40)->Unit(benchmark::kMicrosecond);

}  // namespace
