// The progress box of a paste. Its figures follow every chunk, but it is drawn
// at most once per display frame of wall time, so drawing never slows a copy.
#include <cstdio>

#include "browser/paste_state.h"
#include "core/clock.h"
#include "core/language.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

constexpr uint64_t kFrameMs = 20;  // one frame at 50 Hz, more than one at 60 Hz

// Appends at offset at and returns the new end. After a truncated write the end passes size, so
// every later put returns unchanged, and the text stays cut without overrunning out.
int put(char* out, size_t size, int at, const char* format, auto... args) {
  if (at < 0 || size_t(at) >= size) return at;
  const int n = std::snprintf(out + at, size - size_t(at), format, args...);
  return n < 0 ? at : at + n;
}

// Above 1024 bytes per second the figure is shown in units of 1024: 500000 gives 488.
int putSpeed(char* out, size_t size, int at, uint64_t bytesPerSec) {
  if (bytesPerSec > 1024) return put(out, size, at, "%d %s/sec", int(bytesPerSec / 1024), lang(155));
  return put(out, size, at, "%d %s/sec", int(bytesPerSec), lang(154));
}

}  // namespace

// The current speed is delta over elapsedMs: 125000 bytes in 250 ms give 500000 per second, and
// 1000000 remaining bytes then take 2 sec. A time of 4000 seconds shows as 1 h 6 m 40 sec. The
// last line is the average over the whole command.
void progressText(char* out, size_t size, const char* name, uint64_t remaining, uint64_t delta, uint64_t elapsedMs,
                  uint64_t written, uint64_t sinceStartMs) {
  int at = put(out, size, 0, "%s : %s", lang(152), name);
  at = put(out, size, at, "\n%s : ", lang(153));
  if (remaining > 1024)
    at = put(out, size, at, "%lu %s", (unsigned long)(remaining / 1024), lang(155));
  else
    at = put(out, size, at, "%lu %s", (unsigned long)remaining, lang(154));
  // The current speed: unknown when nothing was timed; remaining time from it.
  bool speedKnown;
  uint64_t speed = 0;
  if (delta == 0) {
    speedKnown = elapsedMs > 0;
  } else {
    speedKnown = elapsedMs > 0;
    if (speedKnown) speed = delta * 1000 / elapsedMs;
  }
  at = put(out, size, at, "\n%s: ", lang(156));
  at = speedKnown ? putSpeed(out, size, at, speed) : put(out, size, at, "%s", lang(157));
  at = put(out, size, at, "\n%s : ", lang(158));
  if (delta == 0 || !speedKnown || speed == 0) {
    at = put(out, size, at, "%s", lang(157));
  } else {
    const uint64_t secs = remaining / speed;
    if (secs < 60)
      at = put(out, size, at, "%d sec", int(secs));
    else if (secs < 3600)
      at = put(out, size, at, "%d m %d sec", int(secs / 60), int(secs % 60));
    else
      at = put(out, size, at, "%d h %d m %d sec", int(secs / 3600), int(secs / 60 % 60), int(secs % 60));
  }
  at = put(out, size, at, "\n\n%s: ", lang(159));
  at = put(out, size, at, "%lu %s", (unsigned long)(written / 1024), lang(155));
  at = put(out, size, at, "\n%s: ", lang(160));
  if (sinceStartMs == 0)
    put(out, size, at, "%s", lang(157));
  else
    putSpeed(out, size, at, written * 1000 / sinceStartMs);
}

// prevMs and prevTotal advance on every chunk, drawn or not, so the current speed covers only the
// last chunk. The first box is always drawn; after that, a box waits until kFrameMs have passed
// since the last draw.
void pasteProgress(PasteState& run, const DirEntry& e, uint64_t remaining, uint64_t* prevMs, uint64_t* prevTotal) {
  const uint64_t now = clockNow();
  const uint64_t elapsed = now - *prevMs;
  *prevMs = now;
  const uint64_t delta = run.writtenTotal - *prevTotal;
  *prevTotal = run.writtenTotal;
  if (run.drawn && now - run.lastDrawMs < kFrameMs) return;
  char text[1024];
  progressText(text, sizeof text, e.name, remaining, delta, elapsed, run.writtenTotal, now - run.startMs);
  noticeBox(nullptr);
  noticeBox(text);
  statusShow(e.name);
  run.drawn = true;
  run.lastDrawMs = clockNow();
}
