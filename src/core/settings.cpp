/*
 * Builds the default settings and reaches a record's fields by number. Tables of member pointers
 * let a command index or colour number select its field in any record. The defaults clear the
 * whole record and then write the built-in command strings, two launch keys and the numeric
 * settings. resetSettingsAt applies them to the current record and also clears the path pad, and
 * records can be copied onto and freed from the heap.
 */
#include "core/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/lang_default.h"
#include "core/core_state.h"

// Indexed by LaunchSlot, so the order must stay that of the enum.
const char* const kLaunchSlotNames[kLaunchSlotCount] = {
    "auto", "Circle", "Cross", "Square", "Triangle", "L1",   "R1",  "L2",     "R2",
    "L3",   "R3",     "Start", "Select", "Left",     "Right", "ESR", "OSDSYS",
};

// Indexed by Command; it must keep the enum's order, as kCommandFields does.
const char* const kCommandKeySuffixes[kCommandCount] = {
    "PS2Disc",    "FileBrowser",  "PS2Browser",   "PS2Net",   "PS2PowerOff", "HddManager",
    "TextEditor", "JpgViewer",    "Configure",    "Load_CNFprev", "Load_CNFnext",
    "Set_CNF_Path", "Load_CNF",   "ShowFont",     "Debug_Info", "About_VRW",  "OSDSYS",
};

// Same order as the commands. The first fourteen are strings 15 to 28 in turn; the last three are
// 299, 323 and 324.
const int kCommandStringIds[kCommandCount] = {15, 16, 17, 18, 19, 20, 21, 22, 23,
                                              24, 25, 26, 27, 28, 299, 323, 324};

namespace {

// commandString indexes this with a Command value, so the order must match the enum and
// kCommandKeySuffixes.
constexpr char (SettingsRecord::*kCommandFields[kCommandCount])[kCommandSize] = {
    &SettingsRecord::Misc_PS2Disc,      &SettingsRecord::Misc_FileBrowser,
    &SettingsRecord::Misc_PS2Browser,   &SettingsRecord::Misc_PS2Net,
    &SettingsRecord::Misc_PS2PowerOff,  &SettingsRecord::Misc_HddManager,
    &SettingsRecord::Misc_TextEditor,   &SettingsRecord::Misc_JpgViewer,
    &SettingsRecord::Misc_Configure,    &SettingsRecord::Misc_Load_CNFprev,
    &SettingsRecord::Misc_Load_CNFnext, &SettingsRecord::Misc_Set_CNF_Path,
    &SettingsRecord::Misc_Load_CNF,     &SettingsRecord::Misc_ShowFont,
    &SettingsRecord::Misc_Debug_Info,   &SettingsRecord::Misc_About_VRW,
    &SettingsRecord::Misc_OSDSYS,
};

constexpr uint64_t SettingsRecord::*kColourFields[8] = {
    &SettingsRecord::GUI_Col_1_ABGR, &SettingsRecord::GUI_Col_2_ABGR,
    &SettingsRecord::GUI_Col_3_ABGR, &SettingsRecord::GUI_Col_4_ABGR,
    &SettingsRecord::GUI_Col_5_ABGR, &SettingsRecord::GUI_Col_6_ABGR,
    &SettingsRecord::GUI_Col_7_ABGR, &SettingsRecord::GUI_Col_8_ABGR,
};

// Colours 1 to 8 in order; colourField numbers them from 1, so entry n - 1 is colour n.
constexpr uint64_t kDefaultColours[8] = {0x808080, 0x404040, 0x60, 0, 0x6060, 0x6000, 0xE0E0E0, 0};

// The prefix and command strings always come from the built-in texts here,
// whatever language is loaded.
void setDefaultCommands(SettingsRecord* s) {
  const char* misc = kDefaultLanguage[14];
  // If string 14 is M, the prefix is "M/" and each command "M/" followed by its own string.
  // Anything over 63 bytes is cut.
  std::snprintf(s->Misc, sizeof s->Misc, "%s/", misc);
  for (int cmd = 0; cmd < kCommandCount; ++cmd)
    std::snprintf(commandString(s, cmd), kCommandSize, "%s/%s", misc,
                  kDefaultLanguage[kCommandStringIds[cmd]]);
}

void setDefaults(SettingsRecord* s, int screenX, int screenY) {
  // Everything not set below stays zero or empty, including the titles, every other launch path
  // and all the module file paths.
  std::memset(s, 0, sizeof *s);
  setDefaultCommands(s);
  // The Circle and Triangle launch paths are copies of the file browser and About commands. Their
  // flags mark them as holding a path, like a path line read from a file.
  std::snprintf(s->LK_Path[SLOT_Circle], kSettingsPathSize, "%s", s->Misc_FileBrowser);
  std::snprintf(s->LK_Path[SLOT_Triangle], kSettingsPathSize, "%s", s->Misc_About_VRW);
  s->LK_Flag[SLOT_Circle] = 1;
  s->LK_Flag[SLOT_Triangle] = 1;

  s->Menu_Frame = 1;
  s->Show_Menu = 1;
  s->LK_auto_Timer = 10;
  s->Menu_Hide_Paths = 1;
  // Writes colours 1 to 8 through colourField, which maps n to kColourFields[n - 1].
  for (int n = 1; n <= 8; ++n) *colourField(s, n) = kDefaultColours[n - 1];
  s->Screen_X = screenX;
  s->Screen_Y = screenY;
  s->Screen_Interlace = 1;
  s->Menu_Pages = 1;
  s->GUI_Swap_Keys = 0;
  s->NET_HOSTwrite = 0;
  s->SKIN_Brightness = 50;
  s->TV_mode = 0;
  s->Popup_Opaque = 0;
  s->Init_Delay = 0;
  s->USBKBD_USED = 1;
  s->Menu_Show_Titles = 1;
  s->PathPad_Lock = 0;
  // Both slide show settings start at -1, outside the 1 to 4 range noted for JpgView_Trans.
  s->JpgView_Timer = -1;
  s->JpgView_Trans = -1;
  s->JpgView_Full = 0;
  s->PSU_HugeNames = 0;
  s->PSU_DateNames = 0;
  s->PSU_NoOverwrite = 0;
  s->FB_NoIcons = 0;
}

}  // namespace

char* commandString(SettingsRecord* record, int cmd) {
  // Null for a number outside 0 to 16.
  if (cmd < 0 || cmd >= kCommandCount) return nullptr;
  return record->*kCommandFields[cmd];
}

uint64_t* colourField(SettingsRecord* record, int n) {
  // Null for a number outside 1 to 8.
  if (n < 1 || n > 8) return nullptr;
  return &(record->*kColourFields[n - 1]);
}

void setDefaultSettings(SettingsRecord& record, int screenX, int screenY) { setDefaults(&record, screenX, screenY); }

void resetSettingsAt(int screenX, int screenY) {
  setDefaults(&settings(), screenX, screenY);
  // Unlike setDefaultSettings, this also empties the path pad, which sits in the core state
  // outside the record.
  std::memset(coreState().PathPad, 0, sizeof coreState().PathPad);
}

SettingsRecord* copySettings(const SettingsRecord* record) {
  auto* copy = static_cast<SettingsRecord*>(std::malloc(sizeof(SettingsRecord)));
  // The copy takes every byte of the record; the caller releases it with freeSettings.
  if (copy && record) std::memcpy(copy, record, sizeof *copy);
  return copy;
}

void freeSettings(SettingsRecord* record) { std::free(record); }
