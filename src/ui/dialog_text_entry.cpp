// The on-screen keyboard: a window with the text, 91 keys, OK and CANCEL.
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "platform/keyboard.h"
#include "ui/dialog.h"
#include "ui/dialog_keyboard.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr int kWindowWidth = 277;
constexpr int kWindowHeight = 170;

// The keyboard's special codes (after the escape byte).
constexpr int kSpecialEscape = 27;
// These values arrive as the second byte after kKeyEscapeByte.
constexpr int kSpecialHome = 36;
constexpr int kSpecialDelete = 38;
constexpr int kSpecialEnd = 39;
constexpr int kSpecialRight = 41;
constexpr int kSpecialLeft = 42;
constexpr char kKeyEscapeByte = 0x1B;
constexpr char kKeyBackspace = 7;
constexpr char kKeyEnter = 10;

// The state shared by the pad step, the keyboard step and the drawing in one pass of textEntry's
// loop.
struct EntryState {
  char* text;
  int maxLength;
  EntryText kind;
  int cursor;
  // An index into kKeyboardLayout, or kKeyOk or kKeyCancel.
  int selected = 0;
  // This counts the loop passes since the last edit; drawWindow shows the cursor only while bit 16
  // is set, so it stays hidden for 16 passes after an edit and then blinks.
  int passes = 0;
  bool redraw = true;
  // Whether the previous pass redrew, so that a change is drawn on two passes in a row.
  bool redrawBefore = false;
  // -1 means cancelled; a value of 0 or more is the text length on accept.
  int result = -2;  // -2 while editing
};

// Resetting the pass count restarts the cursor blink from its hidden phase.
void edited(EntryState& s) { s.passes = 0; }

void insertChar(EntryState& s, char c) {
  // This counts as an edit only when textEntryInsert returns true.
  if (textEntryInsert(s.text, s.cursor, s.maxLength, c)) edited(s);
}

// One pad press; the first matching button acts.
void padAction(EntryState& s, uint32_t pressed) {
  // The length is taken before the action; OK returns this value.
  const int length = int(std::strlen(s.text));
  if (pressed & PAD_UP) {
    s.selected = keyboardMove(s.selected, KeyMove::Up);
  } else if (pressed & PAD_DOWN) {
    s.selected = keyboardMove(s.selected, KeyMove::Down);
  } else if (pressed & PAD_LEFT) {
    s.selected = keyboardMove(s.selected, KeyMove::Left);
  } else if (pressed & PAD_RIGHT) {
    s.selected = keyboardMove(s.selected, KeyMove::Right);
  } else if (pressed & PAD_START) {
    // START only moves the selection to OK; the confirm button then accepts.
    s.selected = kKeyOk;
  } else if (pressed & PAD_L1) {
    // The cursor is clamped to 0..length, and the blink restarts even when the cursor does not
    // move.
    if (s.cursor > 0) --s.cursor;
    edited(s);
  } else if (pressed & PAD_R1) {
    if (s.cursor < length) ++s.cursor;
    edited(s);
  } else if (pressed & backButton()) {
    if (textEntryBackspace(s.text, s.cursor)) edited(s);
  } else if (pressed & PAD_SQUARE) {
    insertChar(s, ' ');
  } else if (pressed & confirmButton()) {
    // Confirm on OK accepts, on CANCEL cancels, and on any other key types that key's character at
    // the cursor.
    if (s.selected == kKeyOk)
      s.result = length;
    else if (s.selected == kKeyCancel)
      s.result = -1;
    else
      insertChar(s, kKeyboardLayout[s.selected]);
  } else if (pressed & PAD_TRIANGLE) {
    s.result = -1;
  }
}

// One character of the USB keyboard, when one is waiting.
void keyboardAction(EntryState& s) {
  char c = 0;
  // With no character waiting, the pass is not marked for a redraw.
  if (kbdRead(&c) != 1) return;
  // Any character read forces a redraw, even one that changes nothing.
  s.redraw = true;
  const int length = int(std::strlen(s.text));
  if (c == kKeyEscapeByte) {
    char code = 0;
    // An escape byte with no code after it is dropped.
    if (kbdRead(&code) != 1) return;
    switch (code) {
      case kSpecialRight:
        if (s.cursor < length) ++s.cursor;
        edited(s);
        break;
      case kSpecialLeft:
        if (s.cursor > 0) --s.cursor;
        edited(s);
        break;
      case kSpecialHome:
        s.cursor = 0;
        edited(s);
        break;
      case kSpecialEnd:
        s.cursor = length;
        edited(s);
        break;
      case kSpecialDelete:
        if (textEntryDelete(s.text, s.cursor)) edited(s);
        break;
      case kSpecialEscape:
        s.result = -1;
        break;
      default:
        break;
    }
  } else if (c == kKeyBackspace) {
    if (textEntryBackspace(s.text, s.cursor)) edited(s);
  } else if (c == kKeyEnter) {
    // Enter accepts, as OK does.
    s.result = length;
  } else if (static_cast<unsigned char>(c) >= 0x20 || (c == '\t' && s.kind == EntryText::IconText)) {
    // Control characters have no place in a name; an icon's text lays out a tab.
    insertChar(s, c);
  }
}

void drawWindow(const EntryState& s, int x0, int y0, int buttonY) {
  const GsColor normal = settings().GUI_Col_4_ABGR;
  const GsColor select = settings().GUI_Col_3_ABGR;
  const GsColor frames = settings().GUI_Col_2_ABGR;
  fillPopup(settings().GUI_Col_1_ABGR, x0, y0, x0 + kWindowWidth, y0 + kWindowHeight);
  outlineBox(x0, y0, x0 + kWindowWidth, y0 + kWindowHeight, frames);
  // A 2-pixel bar separates the text line from the keys.
  fillSolid(frames, x0, y0 + 21, x0 + kWindowWidth, y0 + 23);
  textOut(s.text, x0 + 6, y0 + 4, normal, 1);
  // This assumes 8-pixel glyphs starting at x0+6; a cursor of 3 puts the bar at x0+28..x0+30, just
  // before the fourth character at x0+30.
  if (s.passes & 16) fillSolid(select, x0 + 8 * s.cursor + 4, y0 + 5, x0 + 8 * s.cursor + 6, y0 + 18);
  for (int i = 0; i < kKeyCount; ++i) {
    const char key[2] = {kKeyboardLayout[i], '\0'};
    // The keys form a grid of kKeyColumns columns, 20 pixels apart across and 16 down, starting at
    // y0+32.
    textOut(key, x0 + 20 * (i % kKeyColumns) + 15, y0 + 16 * (i / kKeyColumns) + 32, normal, 1);
  }
  const int cancelLength = int(std::strlen(lang(56)));
  textOut(lang(55), x0 + 15, buttonY, normal, 1);
  // CANCEL is right-aligned so that it always ends at x0+261; a 6-letter word starts at x0+213.
  textOut(lang(56), x0 - 8 * cancelLength + 261, buttonY, normal, 1);
  // The arrow is drawn 9 pixels left of CANCEL, or 8 pixels left of the selected key's cell.
  if (s.selected == kKeyCancel)
    glyphDraw(kSelectArrowGlyph, x0 - 8 * cancelLength + 252, buttonY, select);
  else
    glyphDraw(kSelectArrowGlyph, x0 + 20 * (s.selected % kKeyColumns) + 7, y0 + 16 * (s.selected / kKeyColumns) + 32,
              select);
}

void drawHint() {
  char hint[256];
  // The icons are exchanged together with swapKeys so that the hint matches confirmButton and
  // backButton.
  const char confirmIcon = uiState().swapKeys ? '1' : '0';
  const char backIcon = uiState().swapKeys ? '0' : '1';
  // Hex escapes are greedy, so each "\xff" is split from the following digit; otherwise "\xff2"
  // would be read as one escape.
  std::snprintf(hint, sizeof hint, "\xff%c:%s \xff%c:%s \xff" "2:%s L1:%s R1:%s START:%s \xff" "3:%s", confirmIcon,
                lang(63), backIcon, lang(83), lang(277), lang(67), lang(68), lang(70), lang(77));
  // A 17-row band is cleared first so that the hint is drawn over blank space.
  fillBackdrop(settings().GUI_Col_1_ABGR, 0, screen().hintRow - 1, screen().width, screen().hintRow + 16);
  textOut(hint, 16, screen().hintRow, settings().GUI_Col_3_ABGR, 1);
}

}  // namespace

int textEntry(char* buffer, int maxLength, EntryText kind) {
  // The window is centred and rounded down to even coordinates; on a 640-pixel screen, (640-278)/2
  // = 181 becomes 180.
  const int x0 = ((screen().width - 278) / 2) & ~1;
  const int y0 = ((screen().height - 171) / 2) & ~1;
  const int buttonY = y0 + 144;
  EntryState s;
  s.text = buffer;
  s.maxLength = maxLength;
  s.kind = kind;
  s.cursor = textEntryStartCursor(buffer);
  while (s.result == -2) {
    padWaitReady(0, 0);
    if (padPoll() && uiState().pressedMask) {
      s.redraw = true;
      padAction(s, uiState().pressedMask);
    }
    // The keyboard is read only when the pad step has not already ended the dialog.
    if (s.result == -2 && settings().USBKBD_USED) keyboardAction(s);
    // Leaving here skips drawing, so no frame is presented after OK or cancel.
    if (s.result != -2) break;
    // Drawing is skipped only on passes that are multiples of 16 with no change in this pass or
    // the previous one.
    if (s.redraw || s.redrawBefore || s.passes % 16 != 0) drawWindow(s, x0, y0, buttonY);
    s.redrawBefore = s.redraw;
    s.redraw = false;
    ++s.passes;
    drawHint();
    screenPresent();
  }
  return s.result;
}
