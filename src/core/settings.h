// The settings record: every user setting, named by its configuration key.
//
// The one record lives in the core's part of the program's state and is
// reached through settings(); it stays where it is for the state's life (a
// reset fills it again, the settings menu edits it in place and puts back its
// own copy on Cancel).
#pragma once
#include <cstdint>

inline constexpr int kSettingsPathSize = 1025;  // 1024 path bytes and the NUL
inline constexpr int kLaunchSlotCount = 17;
inline constexpr int kTitledSlotCount = 16;     // auto .. ESR carry a title
inline constexpr int kLaunchTitleSize = 72;
inline constexpr int kCommandCount = 17;
inline constexpr int kCommandSize = 64;
inline constexpr int kMenuTitleSize = 41;       // 40 bytes and the NUL
inline constexpr int kPathPadCount = 30;

// Launch-key slots, in the order of every per-slot array and of the file's lines.
enum LaunchSlot : int {
  SLOT_auto = 0,
  SLOT_Circle,
  SLOT_Cross,
  SLOT_Square,
  SLOT_Triangle,
  SLOT_L1,
  SLOT_R1,
  SLOT_L2,
  SLOT_R2,
  SLOT_L3,
  SLOT_R3,
  SLOT_Start,
  SLOT_Select,
  SLOT_Left,
  SLOT_Right,
  SLOT_ESR,
  SLOT_OSDSYS,
};

// The slot names that fill the "%s" of the launch-key keys ("LK_%s_E1").
extern const char* const kLaunchSlotNames[kLaunchSlotCount];

// Internal commands, in field order.
enum Command : int {
  CMD_PS2Disc = 0,
  CMD_FileBrowser,
  CMD_PS2Browser,
  CMD_PS2Net,
  CMD_PS2PowerOff,
  CMD_HddManager,
  CMD_TextEditor,
  CMD_JpgViewer,
  CMD_Configure,
  CMD_Load_CNFprev,
  CMD_Load_CNFnext,
  CMD_Set_CNF_Path,
  CMD_Load_CNF,
  CMD_ShowFont,
  CMD_Debug_Info,
  CMD_About_VRW,
  CMD_OSDSYS,
};

// Key suffix of each command ("Misc_" + suffix) and the language string that
// names it.
extern const char* const kCommandKeySuffixes[kCommandCount];
extern const int kCommandStringIds[kCommandCount];

struct SettingsRecord {
  // Paths, launch keys and commands.
  char CNF_Path[kSettingsPathSize];
  char LK_Path[kLaunchSlotCount][kSettingsPathSize];   // "LK_%s_E1"
  char LK_Title[kLaunchSlotCount][kLaunchTitleSize];   // "LK_%s_Title" (first 16 slots)
  int LK_Flag[kLaunchSlotCount];                       // the file held a path line for the slot
  char Misc[kCommandSize];                             // command prefix, ends in "/"
  char Misc_PS2Disc[kCommandSize];
  char Misc_FileBrowser[kCommandSize];
  char Misc_PS2Browser[kCommandSize];
  char Misc_PS2Net[kCommandSize];
  char Misc_PS2PowerOff[kCommandSize];
  char Misc_HddManager[kCommandSize];
  char Misc_TextEditor[kCommandSize];
  char Misc_JpgViewer[kCommandSize];
  char Misc_Configure[kCommandSize];
  char Misc_Load_CNFprev[kCommandSize];
  char Misc_Load_CNFnext[kCommandSize];
  char Misc_Set_CNF_Path[kCommandSize];
  char Misc_Load_CNF[kCommandSize];
  char Misc_ShowFont[kCommandSize];
  char Misc_Debug_Info[kCommandSize];
  char Misc_About_VRW[kCommandSize];
  char Misc_OSDSYS[kCommandSize];
  char USBD_FILE[kSettingsPathSize];
  char USBKBD_FILE[kSettingsPathSize];
  char USBMASS_FILE[kSettingsPathSize];
  char KBDMAP_FILE[kSettingsPathSize];
  char SKIN_FILE[kSettingsPathSize];
  char GUI_SKIN_FILE[kSettingsPathSize];
  char Menu_Title[kMenuTitleSize];
  char LANG_FILE[kSettingsPathSize];
  char FONT_FILE[kSettingsPathSize];

  // Numbers and colours.
  int Menu_Frame;
  int Show_Menu;
  int LK_auto_Timer;       // seconds
  int Menu_Hide_Paths;
  uint64_t GUI_Col_1_ABGR;
  uint64_t GUI_Col_2_ABGR;
  uint64_t GUI_Col_3_ABGR;
  uint64_t GUI_Col_4_ABGR;
  uint64_t GUI_Col_5_ABGR;
  uint64_t GUI_Col_6_ABGR;
  uint64_t GUI_Col_7_ABGR;
  uint64_t GUI_Col_8_ABGR;
  int Screen_X;
  int Screen_Y;
  int Screen_Interlace;
  int Menu_Pages;
  int GUI_Swap_Keys;
  int NET_HOSTwrite;
  int SKIN_Brightness;
  int TV_mode;             // 0 AUTO, 1 NTSC, 2 PAL, 3 VGA
  int Popup_Opaque;
  int Init_Delay;          // seconds
  int USBKBD_USED;
  int Menu_Show_Titles;
  int PathPad_Lock;
  int JpgView_Timer;       // seconds
  int JpgView_Trans;       // 1 to 4
  int JpgView_Full;
  int PSU_HugeNames;
  int PSU_DateNames;
  int PSU_NoOverwrite;
  int FB_NoIcons;
};

// The current settings.
SettingsRecord& settings();

// The command string of command `cmd` (CMD_PS2Disc ..) of a record.
char* commandString(SettingsRecord* record, int cmd);
// Colour n (1 to 8) of a record.
uint64_t* colourField(SettingsRecord* record, int n);

// Fills a record with the defaults, the picture at screenX, screenY.
void setDefaultSettings(SettingsRecord& record, int screenX, int screenY);
// Fills the current record with the defaults and empties the path pad (the
// core state's PathPad). resetSettings in config/config_file.h takes the
// video mode's default picture position.
void resetSettingsAt(int screenX, int screenY);
// A new heap copy of a record (null when there is no room), and its release.
SettingsRecord* copySettings(const SettingsRecord* record);
void freeSettings(SettingsRecord* record);
