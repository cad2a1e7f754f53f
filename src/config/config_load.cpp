// Reading the main configuration file into Settings.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/cnf_reader.h"
#include "config/config_file.h"
#include "config/locations.h"
#include "config/skin_keys.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/settings.h"
#include "core/text_value.h"
#include "ui/screen_defaults.h"

namespace {

// Messages written here are limited to `kSettingsPathSize` bytes.
constexpr size_t kMessageSize = kSettingsPathSize;

// Pairs a key with a pointer to an integer member, so one loop can set any listed field through
// `settings().*field`.
struct NumberKey {
  const char* key;
  int SettingsRecord::*field;
};

constexpr NumberKey kNumberKeys[] = {
    {"LK_auto_Timer", &SettingsRecord::LK_auto_Timer},
    {"Menu_Hide_Paths", &SettingsRecord::Menu_Hide_Paths},
    {"Menu_Pages", &SettingsRecord::Menu_Pages},
    {"GUI_Swap_Keys", &SettingsRecord::GUI_Swap_Keys},
    {"NET_HOSTwrite", &SettingsRecord::NET_HOSTwrite},
    {"Init_Delay", &SettingsRecord::Init_Delay},
    {"USBKBD_USED", &SettingsRecord::USBKBD_USED},
    {"Menu_Show_Titles", &SettingsRecord::Menu_Show_Titles},
    {"PathPad_Lock", &SettingsRecord::PathPad_Lock},
    {"JpgView_Timer", &SettingsRecord::JpgView_Timer},
    {"JpgView_Trans", &SettingsRecord::JpgView_Trans},
    {"JpgView_Full", &SettingsRecord::JpgView_Full},
    {"PSU_HugeNames", &SettingsRecord::PSU_HugeNames},
    {"PSU_DateNames", &SettingsRecord::PSU_DateNames},
    {"PSU_NoOverwrite", &SettingsRecord::PSU_NoOverwrite},
    {"FB_NoIcons", &SettingsRecord::FB_NoIcons},
};

// Every listed text field has `kSettingsPathSize` bytes, so one member-pointer type covers them
// all. `Menu_Title` has its own size and is matched separately in `applyText`.
struct TextKey {
  const char* key;
  char (SettingsRecord::*field)[kSettingsPathSize];
};

constexpr TextKey kTextKeys[] = {
    {"USBD_FILE", &SettingsRecord::USBD_FILE},     {"USBKBD_FILE", &SettingsRecord::USBKBD_FILE},
    {"KBDMAP_FILE", &SettingsRecord::KBDMAP_FILE}, {"CNF_Path", &SettingsRecord::CNF_Path},
    {"USBMASS_FILE", &SettingsRecord::USBMASS_FILE}, {"LANG_FILE", &SettingsRecord::LANG_FILE},
    {"FONT_FILE", &SettingsRecord::FONT_FILE},
};

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// "LK_<slot>_E..." (E1, E2 and E3 alike): the slot's path, last line wins.
bool applyLaunchPath(const char* key, const char* value) {
  // A key matches when it starts with "LK_<slot name>_E", so E1, E2 and E3 lines all set the same
  // path, and the last line read wins. Each match also sets the slot's `LK_Flag`.
  for (int slot = 0; slot < kLaunchSlotCount; ++slot) {
    char prefix[32];
    formatText(prefix, sizeof prefix, "LK_%s_E", kLaunchSlotNames[slot]);
    if (startsWith(key, prefix)) {
      copyValue(settings().LK_Path[slot], kSettingsPathSize, value);
      settings().LK_Flag[slot] = 1;
      return true;
    }
  }
  return false;
}

// "Misc": the command prefix, held ending in "/" so that the command lines
// after it come back as they were saved.
void applyCommandPrefix(const char* value) {
  // For example, "mc0:/BOOT" is stored as "mc0:/BOOT/". A longer value is cut to `kCommandSize` -
  // 2 characters to leave room for '/' and the NUL. An empty value or one already ending in '/' is
  // copied as is.
  size_t n = std::strlen(value);
  if (n > 0 && value[n - 1] != '/')
    formatText(settings().Misc, kCommandSize, "%.*s/", kCommandSize - 2, value);
  else
    copyValue(settings().Misc, kCommandSize, value);
}

// "Misc_<suffix>" must match a known suffix exactly. The command becomes the current `Misc` prefix
// followed by the value, so a "Misc" line only affects the command lines read after it.
bool applyCommand(const char* key, const char* value) {
  if (!startsWith(key, "Misc_")) return false;
  for (int cmd = 0; cmd < kCommandCount; ++cmd) {
    if (std::strcmp(key + 5, kCommandKeySuffixes[cmd]) == 0) {
      // Lines with a NUL count as non-blank, so `skipBlanks` stops at the end of the text. Every
      // other control byte and the space are blanks, including `'\r'` and `'\n'`, so `skipBlanks`
      // crosses line breaks.
      formatText(commandString(&settings(), cmd), kCommandSize, "%s%s", settings().Misc, value);
      return true;
    }
  }
  return false;
}

bool applyNumber(const char* key, const char* value) {
  for (const NumberKey& k : kNumberKeys) {
    if (std::strcmp(key, k.key) == 0) {
      // The value is converted with `decimalValue`. A key listed twice in the file keeps its last
      // value.
      settings().*k.field = decimalValue(value);
      return true;
    }
  }
  return false;
}

bool applyText(const char* key, const char* value) {
  for (const TextKey& k : kTextKeys) {
    if (std::strcmp(key, k.key) == 0) {
      copyValue(settings().*k.field, kSettingsPathSize, value);
      return true;
    }
  }
  if (std::strcmp(key, "Menu_Title") == 0) {
    copyValue(settings().Menu_Title, kMenuTitleSize, value);
    return true;
  }
  return false;
}

bool applyTitle(const char* key, const char* value) {
  for (int slot = 0; slot < kTitledSlotCount; ++slot) {
    char titleKey[32];
    formatText(titleKey, sizeof titleKey, "LK_%s_Title", kLaunchSlotNames[slot]);
    if (std::strcmp(key, titleKey) == 0) {
      copyValue(settings().LK_Title[slot], kLaunchTitleSize, value);
      return true;
    }
  }
  return false;
}

// The index is read with `strtol` from after "PathPad[", so "PathPad[3]" gives 3. Any key with
// that start is consumed, even when the index is out of range and nothing is stored.
bool applyPathPad(const char* key, const char* value) {
  if (!startsWith(key, "PathPad[")) return false;
  long n = std::strtol(key + 8, nullptr, 10);
  if (n >= 0 && n < kPathPadCount) copyValue(coreState().PathPad[n], kSettingsPathSize, value);
  return true;
}

// Handlers are tried in a fixed order, and the first that accepts the key ends the search. Skin
// keys come first, then launch paths. "Misc" is matched exactly before `applyCommand`, so the
// prefix line is never taken as a command. A key that no handler accepts is dropped without
// notice.
void applyPair(const char* key, const char* value) {
  if (applySkinKey(key, value)) return;
  if (applyLaunchPath(key, value)) return;
  if (std::strcmp(key, "Misc") == 0) {
    applyCommandPrefix(value);
    return;
  }
  if (applyCommand(key, value) || applyNumber(key, value) || applyText(key, value) ||
      applyTitle(key, value))
    return;
  applyPathPad(key, value);
}

// The slide show needs a timer of 0 or more and a transition of 1 to 4.
void repairSlideShow() {
  if (settings().JpgView_Timer < 0) settings().JpgView_Timer = 5;
  if (settings().JpgView_Trans < 1 || settings().JpgView_Trans > 4) settings().JpgView_Trans = 2;
}

// The values applied before the failure stay in the record. Only the slide-show values are
// repaired, and the message names the file that failed.
int failLoad(char* message, const char* fileName) {
  repairSlideShow();
  formatText(message, kMessageSize, "%s %s", lang(45), fileName);
  return -1;
}

}  // namespace

void resetSettings() { resetSettingsAt(screenDefaultX(), screenDefaultY()); }

// Starts from the defaults, so any key the file lacks keeps its default. `firstPath` is only shown
// in the success message; the file actually read is the one `locateMainFile` found.
int loadConfig(char* message, const char* fileName) {
  resetSettings();
  char firstPath[kSettingsPathSize];
  char located[kSettingsPathSize];
  mainFilePath(firstPath, fileName);
  if (!locateMainFile(located, fileName)) return failLoad(message, fileName);
  char* text = readCnfText(located);
  if (!text) return failLoad(message, fileName);

  int version = 0;
  char* cursor = text;
  char *key, *value;
  while (nextCnfPair(&cursor, &key, &value)) {
    if (std::strcmp(key, "CNF_version") == 0) {
      version = decimalValue(value);
      continue;
    }
    // A key met while version is 0 fails the load. That covers a key before any "CNF_version"
    // line, and one after a version line whose value reads as 0. Pairs applied before that point
    // stay in the record.
    if (version == 0) {
      std::free(text);
      return failLoad(message, fileName);
    }
    applyPair(key, value);
  }
  // The text is freed only after the loop, because every key and value points into it.
  std::free(text);
  repairSlideShow();
  formatText(message, kMessageSize, "%s (%s)", lang(46), firstPath);
  return 0;
}
