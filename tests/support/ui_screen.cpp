/*
 * Sets up a fresh UI screen on the host graphics kit and reads back what the executed primitive
 * queue drew: frame pixels, the rows of one colour in a column, and the text notes as snapshot
 * lines.
 */
#include "support/ui_screen.h"

#include <cstdio>

#include "config/config_file.h"
#include "core/settings.h"
#include "platform/host/video/gs_host.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

void uiFreshScreen(int interlace) {
  resetSettings();
  settings().Screen_Interlace = interlace;
  screen() = ScreenState{};
  screenSetRegion('A');
  screenInit(GS_MODE_NTSC);
  screenApplyMode(0);
  fontLoad("");
  uiDrawQueue();
}

void uiDrawQueue() { gsQueueExec(screen().gs); }

uint32_t uiPixel(int x, int y) { return gsHostFrame().at(x, y); }

std::vector<int> uiRowsWithColour(int x, uint32_t colour) {
  std::vector<int> rows;
  const Frame& frame = gsHostFrame();
  for (int y = 0; y < frame.height; ++y)
    if ((frame.at(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) rows.push_back(y);
  return rows;
}

std::vector<std::string> uiNoteLines() {
  uiDrawQueue();
  std::vector<std::string> lines;
  for (const TextNote& note : gsHostNotes()) {
    std::string text;
    if (note.glyph >= 0) {
      text = "\\g" + std::to_string(note.glyph);
    } else {
      for (unsigned char c : note.bytes) {
        char hex[8];
        // Control bytes, the backslash and bytes above 0x7E become \xNN, so each line stays
        // printable and unambiguous: text A\B at (10, 20) in 80FFFFFF gives "10 20 80FFFFFF
        // A\x5cB".
        if (c < 0x20 || c == 0x5C || c > 0x7E) {
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          text += hex;
        } else {
          text += char(c);
        }
      }
    }
    char head[64];
    std::snprintf(head, sizeof head, "%d %d %08X ", note.x, note.y, note.color);
    lines.push_back(head + text);
  }
  return lines;
}
