/*
 * Maps the eighteen skin keys between CNF text and the settings record: applySkinKey stores one
 * key's value into the matching field, and writeSkinLines formats every skin field as KEY = value
 * lines ending in CR LF. Colours are read as upper-case hexadecimal into 64-bit fields and written
 * back as their low 32 bits in eight digits. Numbers go through decimalValue, and the two file
 * names through copyValue.
 */
#include "config/skin_keys.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/settings.h"
#include "core/text_value.h"

namespace {

// Upper-case hexadecimal digits from the start of the value; any other byte
// (a lower-case letter included) ends the number.
uint64_t parseColour(const char* value) {
  // For example, FF8000 gives 0xFF8000 and 1a gives 1; digits beyond the sixteenth shift the
  // earliest ones out as the unsigned product wraps.
  uint64_t n = 0;
  for (const char* p = value;; ++p) {
    if (*p >= '0' && *p <= '9')
      n = n * 16 + uint64_t(*p - '0');
    else if (*p >= 'A' && *p <= 'F')
      n = n * 16 + uint64_t(*p - 'A' + 10);
    else
      return n;
  }
}

// Null for any key that is not one of the eight number keys.
int* numberField(const char* key) {
  SettingsRecord* s = &settings();
  if (!std::strcmp(key, "SKIN_Brightness")) return &s->SKIN_Brightness;
  if (!std::strcmp(key, "TV_mode")) return &s->TV_mode;
  if (!std::strcmp(key, "Screen_Interlace")) return &s->Screen_Interlace;
  if (!std::strcmp(key, "Screen_X")) return &s->Screen_X;
  if (!std::strcmp(key, "Screen_Y")) return &s->Screen_Y;
  if (!std::strcmp(key, "Popup_Opaque")) return &s->Popup_Opaque;
  if (!std::strcmp(key, "Menu_Frame")) return &s->Menu_Frame;
  if (!std::strcmp(key, "Show_Menu")) return &s->Show_Menu;
  return nullptr;
}

// A value ends at a line end, so one held in a field never starts a new line.
int lineLength(const char* value) { return int(std::strcspn(value, "\r\n")); }

}  // namespace

int applySkinKey(const char* key, const char* value) {
  // Builds GUI_Col_1_ABGR to GUI_Col_8_ABGR in turn; the 20-byte buffer fits the 14-character key.
  for (int n = 1; n <= 8; ++n) {
    char colourKey[20];
    std::snprintf(colourKey, sizeof colourKey, "GUI_Col_%d_ABGR", n);
    if (!std::strcmp(key, colourKey)) {
      *colourField(&settings(), n) = parseColour(value);
      return 1;
    }
  }
  if (!std::strcmp(key, "SKIN_FILE")) {
    copyValue(settings().SKIN_FILE, sizeof settings().SKIN_FILE, value);
    return 1;
  }
  if (!std::strcmp(key, "GUI_SKIN_FILE")) {
    copyValue(settings().GUI_SKIN_FILE, sizeof settings().GUI_SKIN_FILE, value);
    return 1;
  }
  if (int* field = numberField(key)) {
    *field = decimalValue(value);
    return 1;
  }
  // 0 tells the caller that the key is not a skin key and that nothing was changed.
  return 0;
}

int writeSkinLines(char* buf, size_t size) {
  const SettingsRecord* s = &settings();
  auto low = [](uint64_t colour) { return unsigned(colour & 0xFFFFFFFFu); };
  // Returns snprintf's count, which is the full length even when size cuts the text, so callers
  // clamp it. File names are cut at their first line end.
  return std::snprintf(
      buf, size,
      "GUI_Col_1_ABGR = %08X\r\nGUI_Col_2_ABGR = %08X\r\nGUI_Col_3_ABGR = %08X\r\n"
      "GUI_Col_4_ABGR = %08X\r\nGUI_Col_5_ABGR = %08X\r\nGUI_Col_6_ABGR = %08X\r\n"
      "GUI_Col_7_ABGR = %08X\r\nGUI_Col_8_ABGR = %08X\r\nSKIN_FILE = %.*s\r\n"
      "GUI_SKIN_FILE = %.*s\r\nSKIN_Brightness = %d\r\nTV_mode = %d\r\n"
      "Screen_Interlace = %d\r\nScreen_X = %d\r\nScreen_Y = %d\r\nPopup_Opaque = %d\r\n"
      "Menu_Frame = %d\r\nShow_Menu = %d\r\n",
      low(s->GUI_Col_1_ABGR), low(s->GUI_Col_2_ABGR), low(s->GUI_Col_3_ABGR),
      low(s->GUI_Col_4_ABGR), low(s->GUI_Col_5_ABGR), low(s->GUI_Col_6_ABGR),
      low(s->GUI_Col_7_ABGR), low(s->GUI_Col_8_ABGR), lineLength(s->SKIN_FILE), s->SKIN_FILE,
      lineLength(s->GUI_SKIN_FILE), s->GUI_SKIN_FILE,
      s->SKIN_Brightness, s->TV_mode, s->Screen_Interlace, s->Screen_X, s->Screen_Y,
      s->Popup_Opaque, s->Menu_Frame, s->Show_Menu);
}
