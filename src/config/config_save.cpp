// Writing Settings as the main configuration file.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/cnf_reader.h"
#include "config/config_file.h"
#include "config/skin_keys.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/settings.h"
#include "core/text_value.h"
#include "fs/paths.h"
#include "fs/safe_write.h"
#include "platform/fileio.h"

namespace {

constexpr size_t kMessageSize = kSettingsPathSize;
constexpr size_t kPath = kSettingsPathSize;

// The whole file is assembled first (about 60 KiB with every path full).
class CnfText {
 public:
  // Reserving 64 KiB up front lets the whole file grow without reallocating in the usual case.
  CnfText() { text_.reserve(64 * 1024); }
  // Appends one formatted line ending in CR LF. The first vsnprintf only measures, and measuring
  // uses up ap, so a copy of the argument list is taken first for the real pass. When formatting
  // gives nothing (n of 0) or fails, the line is just CR LF.
  void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list ap;
    va_start(ap, format);
    va_list again;
    va_copy(again, ap);
    int n = std::vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    if (n > 0) {
      size_t at = text_.size();
      // One extra byte holds the NUL that vsnprintf writes; the resize below drops it again.
      text_.resize(at + size_t(n) + 1);
      std::vsnprintf(text_.data() + at, size_t(n) + 1, format, again);
      // A value ends at a line end, so one held in a field never starts a new line.
      size_t end = text_.find_first_of("\r\n", at);
      text_.resize(end == std::string::npos ? at + size_t(n) : end);
    }
    va_end(again);
    text_ += "\r\n";
  }
  void raw(const char* bytes, size_t n) { text_.append(bytes, n); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The command string without the prefix's bytes.
const char* commandText(const char* command, const char* prefix) {
  // Skips as many bytes as the prefix has, without checking that they match. With a 4-byte prefix,
  // a 10-byte command keeps its last 6 bytes; a command shorter than the prefix gives the empty
  // string at its end.
  size_t skip = std::min(std::strlen(prefix), std::strlen(command));
  return command + skip;
}

void assembleLaunchKeys(CnfText& out, const SettingsRecord* s) {
  // Slots up to SLOT_Start are written even when their path is empty; later slots only when their
  // flag is set.
  for (int slot = 0; slot < kLaunchSlotCount; ++slot)
    if (slot <= SLOT_Start || s->LK_Flag[slot])
      out.line("LK_%s_E1 = %s", kLaunchSlotNames[slot], s->LK_Path[slot]);
  out.line("Misc = %s", s->Misc);
  // Each command is saved without the Misc prefix bytes, so the file holds only the part after it.
  for (int cmd = 0; cmd < kCommandCount; ++cmd)
    out.line("Misc_%s = %s", kCommandKeySuffixes[cmd],
             commandText(commandString(&settings(), cmd), s->Misc));
}

void assembleSkinLines(CnfText& out) {
  char skin[kSkinLinesMax];
  int n = writeSkinLines(skin, sizeof skin);
  // writeSkinLines returns the length the full text would need, which can exceed the buffer; only
  // the bytes actually stored, without the NUL, are appended.
  if (n > 0) out.raw(skin, std::min(size_t(n), sizeof skin - 1));
}

void assembleOptions(CnfText& out, const SettingsRecord* s) {
  out.line("LK_auto_Timer = %d", s->LK_auto_Timer);
  out.line("Menu_Hide_Paths = %d", s->Menu_Hide_Paths);
  out.line("Menu_Pages = %d", s->Menu_Pages);
  out.line("GUI_Swap_Keys = %d", s->GUI_Swap_Keys);
  out.line("USBD_FILE = %s", s->USBD_FILE);
  out.line("NET_HOSTwrite = %d", s->NET_HOSTwrite);
  out.line("Menu_Title = %s", s->Menu_Title);
  out.line("Init_Delay = %d", s->Init_Delay);
  out.line("USBKBD_USED = %d", s->USBKBD_USED);
  out.line("USBKBD_FILE = %s", s->USBKBD_FILE);
  out.line("KBDMAP_FILE = %s", s->KBDMAP_FILE);
  out.line("Menu_Show_Titles = %d", s->Menu_Show_Titles);
  out.line("PathPad_Lock = %d", s->PathPad_Lock);
  out.line("CNF_Path = %s", s->CNF_Path);
  out.line("USBMASS_FILE = %s", s->USBMASS_FILE);
  out.line("LANG_FILE = %s", s->LANG_FILE);
  out.line("FONT_FILE = %s", s->FONT_FILE);
  out.line("JpgView_Timer = %d", s->JpgView_Timer);
  out.line("JpgView_Trans = %d", s->JpgView_Trans);
  out.line("JpgView_Full = %d", s->JpgView_Full);
  out.line("PSU_HugeNames = %d", s->PSU_HugeNames);
  out.line("PSU_DateNames = %d", s->PSU_DateNames);
  out.line("PSU_NoOverwrite = %d", s->PSU_NoOverwrite);
  out.line("FB_NoIcons = %d", s->FB_NoIcons);
}

void assembleTitlesAndPathPad(CnfText& out, const SettingsRecord* s) {
  // Only titled slots are written, and %.*s stops at kLaunchTitleSize - 1 bytes even when a title
  // fills its array.
  for (int slot = 0; slot < kTitledSlotCount; ++slot)
    if (s->LK_Title[slot][0] != '\0')
      out.line("LK_%s_Title = %.*s", kLaunchSlotNames[slot], kLaunchTitleSize - 1,
               s->LK_Title[slot]);
  out.line("PathPad_Lock = %d", s->PathPad_Lock);
  // Empty path-pad entries are left out; the index is written with two digits, as in PathPad[07].
  for (int n = 0; n < kPathPadCount; ++n)
    if (coreState().PathPad[n][0] != '\0') out.line("PathPad[%02d] = %s", n, coreState().PathPad[n]);
}

bool folderOpens(const char* path) {
  // A folder counts as present when it can be opened as a directory; the handle is closed at once.
  int fd = fioDopen(path);
  if (fd < 0) return false;
  fioDclose(fd);
  return true;
}

// Makes the card's "SYS-CONF" folder; true when it was not there and now is.
bool makeCardFolder(int card) {
  if (card != 0 && card != 1) return false;
  char folder[kPath];
  formatText(folder, sizeof folder, "mc%d:/SYS-CONF", card);
  // Only cards 0 and 1 are tried; a folder that already opens gives false, as does a failed mkdir.
  return !folderOpens(folder) && fioMkdir(folder) >= 0;
}

// The card's "SYS-CONF" folder when it exists, else path A.
void cardOrPathA(char* target, int card, const char* pathA, const char* fileName) {
  char folder[kPath];
  formatText(folder, sizeof folder, "mc%d:/SYS-CONF", card);
  if (folderOpens(folder))
    formatText(target, kPath, "%s/%s", folder, fileName);
  else
    formatText(target, kPath, "%s", pathA);
}

// Picks the file to write: pathA when a file already opens there or when CNF_Path is set.
// Otherwise it takes the card named by the configuration directory (the character after "mc", as
// in mc1:/) or the first formatted card, and uses that card's SYS-CONF folder when it exists.
void chooseTarget(char* target, const char* pathA, const char* fileName) {
  char prepared[kPath];
  if (toDevicePath(pathA, prepared) >= 0) {
    int fd = fioOpen(prepared, FIO_O_RDONLY);
    if (fd >= 0) {
      fioClose(fd);
      formatText(target, kPath, "%s", pathA);
      return;
    }
  }
  if (settings().CNF_Path[0] != '\0') {
    formatText(target, kPath, "%s", pathA);
    return;
  }
  int card = std::strncmp(coreState().PathfoldDir, "mc", 2) == 0 ? coreState().PathfoldDir[2] - '0' : firstFormattedMc();
  cardOrPathA(target, card, pathA, fileName);
}

// The text written whole beside the old file before it takes its place.
int writeReplacing(const char* target, const std::string& text) {
  char path[kPath];
  formatText(path, sizeof path, "%s", target);
  // Returns writeTextFile's result, which saveConfig reads as 0 for written and FIO_ENOSPC for a
  // full medium.
  return writeTextFile(path, text.data(), int(text.size()));
}

}  // namespace

// Builds the whole text before touching any file, in the order version, launch keys, skin lines,
// options, titles and path pad, then writes it. Returns 1 with lang(42) and the path written, -2
// with lang(44) when the medium is full, else -1 with lang(40).
int saveConfig(char* message, const char* fileName) {
  CnfText out;
  out.line("CNF_version = 3");
  assembleLaunchKeys(out, &settings());
  assembleSkinLines(out);
  assembleOptions(out, &settings());
  assembleTitlesAndPathPad(out, &settings());

  char pathA[kPath];
  formatText(pathA, sizeof pathA, "%s%s", coreState().PathfoldDir, fileName);
  char target[kPath];
  chooseTarget(target, pathA, fileName);
  const std::string& text = out.text();
  int result = writeReplacing(target, text);
  // A full medium ends the attempts. Any other failure retries in the first formatted card's
  // SYS-CONF folder, or at pathA again when that folder is missing.
  if (result < 0 && result != FIO_ENOSPC) {
    const int card = firstFormattedMc();
    cardOrPathA(target, card, pathA, fileName);
    result = writeReplacing(target, text);
    // A fresh card has no folder for it yet: the card's system folder is made
    // where the next start looks for the file.
    if (result < 0 && result != FIO_ENOSPC && makeCardFolder(card)) {
      cardOrPathA(target, card, pathA, fileName);
      result = writeReplacing(target, text);
    }
  }
  if (result == 0) {
    formatText(message, kMessageSize, "%s (%s)", lang(42), target);
    return 1;
  }
  if (result == FIO_ENOSPC) {
    formatText(message, kMessageSize, "%s (%s)", lang(44), fileName);
    return -2;
  }
  formatText(message, kMessageSize, "%s %s", lang(40), fileName);
  return -1;
}
