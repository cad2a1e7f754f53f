// The settings menus: the button settings (the top menu), the startup, screen,
// skin and network settings. All but the network settings edit the settings
// record, of which the top menu keeps a copy for Cancel while it runs.
#pragma once
#include "menus/menu_frame.h"

// Runs the settings menu on the settings record; message is the launcher's
// message line, cnfName the current main configuration file name. OK saves the
// record to that file; Cancel and Triangle put back the record as it was.
void configMenu(char* message, const char* cnfName);

void startupSettingsMenu();
void screenSettingsMenu();
void skinSettingsMenu();
// The network settings menu: edits the three addresses and writes the file.
void networkSettingsMenu();

// The screen settings' "Load Skin CNF" and "Save Skin CNF": pick a file with
// the browser (and, to save, a name on the keyboard); the outcome goes to the
// launcher's message line.
void loadSkinMenuAction();
void saveSkinMenuAction();

// The item a key moves the cursor to (the item itself for keys that do not
// move), and each item's line and hint, as the menus draw them.
inline constexpr int kConfigItems = 19;      // 0 .. 18
inline constexpr int kStartupItems = 15;     // 1 .. 15
int configMenuMove(int item, MenuKey key);
void configMenuLine(int item, char* out);
void configMenuHint(int item, char* out, int swapped);
int startupMenuMove(int item, MenuKey key);
void startupMenuLine(int item, char* out);
void startupMenuHint(int item, char* out, int swapped);

// The screen settings' cursor (0 to 35) after a key, and its hint.
inline constexpr int kScreenItems = 36;
int screenMenuMove(int item, MenuKey key);
void screenMenuHint(int item, char* out, int swapped);
// The skin settings' cursor (1 to 7) after a key.
int skinMenuMove(int item, MenuKey key);
// Column width of the screen settings' colour grid and the centre of colour i.
int colourColumnWidth(int screenWidth);
int colourColumnCentre(int i, int screenWidth);
