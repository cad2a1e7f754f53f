// The configuration commands of the launcher: Load CNF, Load CNF--, Load CNF++
// and Set CNF_Path.
#include "launch/config_commands.h"

#include <cstring>

#include "browser/browser.h"
#include "config/config_file.h"
#include "config/config_state.h"
#include "config/lang_file.h"
#include "config/locations.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "core/text_value.h"
#include "launch/launcher_loop.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr size_t kMessageSize = kPathSize;

// The part of the message after its leading phrase (string 46 or 45 of the
// language that wrote it).
const char* afterLeadingPhrase(const char* message, const char* phrase) {
  // A message that does not begin with the phrase is kept whole.
  size_t n = std::strlen(phrase);
  return std::strncmp(message, phrase, n) == 0 ? message + n : message;
}

// The launcher shows the GUI skin when one is configured.
void reloadSkinAfterLoad() {
  // Only when a GUI skin file is set does skinChoice move to 1 before imageLoad runs; otherwise
  // the choice stays as it was.
  if (settings().GUI_SKIN_FILE[0] != '\0') uiState().skinChoice = 1;
  imageLoad(0, nullptr, 0);
}

}  // namespace

int reloadConfig() {
  formCnfFileName();
  int result = loadConfig(coreState().launcherMessage, configState().cnfFileName);
  applyCnfPath();
  screenApplyMode(0);
  reloadSkinAfterLoad();

  // loadConfig's message begins with string 46 on success or string 45 on failure, in the old
  // language. The rest is saved without that phrase, then rebuilt after loadLanguage so the phrase
  // appears in the new language.
  int phraseId = result == 0 ? 46 : 45;
  char kept[kMessageSize];
  formatText(kept, sizeof kept, "%s", afterLeadingPhrase(coreState().launcherMessage, lang(phraseId)));
  loadLanguage();
  fontLoad(settings().FONT_FILE);
  formatText(coreState().launcherMessage, kMessageSize, "%s%s", lang(phraseId), kept);

  // The restart countdown and the CDVD modules follow every reload, whatever its result.
  launcherRestartCountdown();
  loadCdvdModules();
  return result;
}

int prevConfig() {
  // The number steps back among cnfCount files, and the reload reads the file it then names.
  configState().cnfNumber = previousCnfNumber(configState().cnfNumber, coreState().cnfCount);
  return reloadConfig();
}

int nextConfig() {
  configState().cnfNumber = followingCnfNumber(configState().cnfNumber, coreState().cnfCount);
  return reloadConfig();
}

void setCnfPath() {
  char chosen[kPathSize];
  // Only a browse result of 1 counts as a pick. Anything else passes null, so the current CNF_Path
  // is applied again.
  applyChosenCnfPath(browseFiles(chosen, BROWSE_CNF) == 1 ? chosen : nullptr);
}

void applyChosenCnfPath(const char* chosen) {
  if (chosen) copyValue(settings().CNF_Path, sizeof settings().CNF_Path, chosen);
  // Everything after the last slash is cut, so "mc0:/SYS/A.CNF" becomes "mc0:/SYS/". A path with
  // no slash stays whole.
  if (char* slash = std::strrchr(settings().CNF_Path, '/')) slash[1] = '\0';
  applyCnfPath();
  // String 10 is chosen only when PathfoldDir, after applyCnfPath, equals CNF_Path; otherwise
  // string 11 is used.
  const char* verdict = std::strcmp(coreState().PathfoldDir, settings().CNF_Path) == 0 ? lang(10) : lang(11);
  formatText(coreState().launcherMessage, kMessageSize, "%s %s = \"%s\"", verdict, lang(12), settings().CNF_Path);
}
