// The editor on its largest text (524288 bytes in 8192 lines): opening it from
// a USB folder, scrolling through it a page at a time with every frame drawn,
// saving it over itself, and the frame after typing a character at its start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/config_file.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "editor/edit_ops.h"
#include "editor/editor_draw.h"
#include "editor/layout.h"
#include "editor/line_ending.h"
#include "editor/text_files.h"
#include "platform/gs.h"
#include "platform/host/system/root.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr int kLines = 8192;

std::string largeText() {
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    char line[65];
    std::snprintf(line, sizeof line, "%05d %-57.57s\n", i, "The quick brown fox jumps over the lazy dog, again and again");
    text += line;
  }
  return text;
}

// A console root in a temporary folder with the text on its USB stick, and an
// NTSC screen; the folder goes when the benchmark ends.
class EditorBench {
 public:
  EditorBench() {
    char pattern[] = "/tmp/varrow-editorbench-XXXXXX";
    top_ = mkdtemp(pattern);
    std::string error;
    if (!hostOpenConsoleRoot(top_ + "/console", &error)) std::fprintf(stderr, "%s\n", error.c_str());
    coreState().moduleFlags = {};
    installDefaultLanguage();
    resetSettings();
    screenSetRegion('A');
    screenInit(GS_MODE_NTSC);
    screenApplyMode(0);
    fontLoad("");
    const std::string text = largeText();
    std::ofstream(hostConsoleRoot() + "/mass/BIG.TXT", std::ios::binary) << text;
    loadUsbMass();
  }
  ~EditorBench() {
    std::error_code ec;
    std::filesystem::remove_all(top_, ec);
  }
  bool open(EditorSession& s) {
    EditorWindow& w = s.ed.windows[0];
    if (readTextFile("mass:/BIG.TXT", &w.text) != 0) return false;
    w.mode = detectLineEnding({w.text.bytes.get(), size_t(w.text.size)});
    w.inUse = 1;
    std::snprintf(w.name, sizeof w.name, "mass:/BIG.TXT");
    resetEditorView(s);
    return true;
  }

 private:
  std::string top_;
};

void frame(EditorSession& s) {
  drawEditor(s);
  gsQueueExec(screen().gs);
}

void BM_EditorOpenLargeText(benchmark::State& state) {
  EditorBench bench;
  for (auto _ : state) {
    auto s = std::make_unique<EditorSession>();
    if (!bench.open(*s)) state.SkipWithError("the text does not open");
    layoutText(s->ed);
    benchmark::DoNotOptimize(lineCount(s->ed));
  }
}
BENCHMARK(BM_EditorOpenLargeText)->Unit(benchmark::kMillisecond);

void BM_EditorScrollThroughLargeText(benchmark::State& state) {
  EditorBench bench;
  auto s = std::make_unique<EditorSession>();
  if (!bench.open(*s)) state.SkipWithError("the text does not open");
  int frames = 0;
  for (auto _ : state) {
    s->ed.cursor = 0;
    frames = 0;
    while (s->ed.cursor < s->ed.windows[0].text.size) {
      if (s->ed.pendingMoves == 0) pageDown(s->ed);
      frame(*s);
      ++frames;
    }
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_EditorScrollThroughLargeText)->Unit(benchmark::kMillisecond);

void BM_EditorSaveLargeText(benchmark::State& state) {
  EditorBench bench;
  auto s = std::make_unique<EditorSession>();
  if (!bench.open(*s)) state.SkipWithError("the text does not open");
  const EditorWindow& w = s->ed.windows[0];
  for (auto _ : state) {
    char name[kPathBytes] = "mass:/BIG.TXT";
    if (writeTextFile(name, w.text.bytes.get(), w.text.size) != 0) state.SkipWithError("the text is not saved");
  }
}
BENCHMARK(BM_EditorSaveLargeText)->Unit(benchmark::kMillisecond);

// Typing at the start moves the whole text and lays it out again; the frame
// that shows it is drawn whole.
void BM_EditorTypeAtStartWithFrame(benchmark::State& state) {
  EditorBench bench;
  auto s = std::make_unique<EditorSession>();
  if (!bench.open(*s)) state.SkipWithError("the text does not open");
  s->blink = 16;  // the cursor shown
  for (auto _ : state) {
    s->ed.cursor = 0;
    typeByte(s->ed, 'x');
    frame(*s);
  }
}
BENCHMARK(BM_EditorTypeAtStartWithFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
