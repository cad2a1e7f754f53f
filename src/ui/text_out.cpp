// Drawing and measuring a string with icon escapes.
#include "platform/gs.h"
#include "ui/glyph_paint.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// '0' to '=' are the 14 consecutive characters that select icons 0-13.
bool isIconEscape(unsigned char e) { return e >= '0' && e <= '='; }

}  // namespace

int textOut(const char* text, int x, int y, GsColor colour, int draw, int widthLimit) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  int length = 0;
  while (bytes[length]) ++length;

  int advance = 8;
  int limit = widthLimit > 0 ? widthLimit : screen().width - 32;
  // The advance shrinks until the string fits, but no lower than 5. For example, 80 characters
  // against a limit of 568 take an advance of 7, because 640 does not fit and 560 does. The length
  // also counts escape bytes.
  while (length * advance > limit) {
    --advance;
    if (advance < 6) break;
  }

  int startX = x;
  int rightStop = screen().width - 24;
  int at = 0;
  while (bytes[at]) {
    unsigned char c = bytes[at++];
    if (c == 0xFF) {
      unsigned char e = bytes[at];
      // An escape byte at the end of the string ends the walk.
      if (!e) break;
      ++at;
      // Icons advance x only when drawn. An escape byte outside '0'-'=' is consumed and draws
      // nothing.
      if (draw && isIconEscape(e)) {
        int half = 2 * (e - '0');
        glyphPaint(256 + half, x, y, colour);
        x += 8;
        // The second half is drawn only if the first half left x inside the stop.
        if (x <= rightStop) {
          glyphPaint(257 + half, x, y, colour);
          x += 8;
        }
      }
    } else {
      if (draw) glyphPaint(c, x, y, colour);
      x += advance;
    }
    if (x > rightStop) break;
  }
  // at counts only the bytes walked, so the noted text stops where the walk stopped.
  if (draw && at > 0) gsNoteText(startX, y, colour, text, at);
  return x;
}
