// The configuration commands of the launcher: Load CNF, Load CNF--, Load CNF++
// and Set CNF_Path.
#include "launch/config_commands.h"

#include <cstring>

#include "browser/browser.h"
#include "config/config_file.h"
#include "config/lang_file.h"
#include "config/locations.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "core/text_value.h"
#include "launch/launcher_loop.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr size_t kMessageSize = kPathSize;

// The part of the message after its leading phrase (string 46 or 45 of the
// language that wrote it).
const char* afterLeadingPhrase(const char* message, const char* phrase) {
  size_t n = std::strlen(phrase);
  return std::strncmp(message, phrase, n) == 0 ? message + n : message;
}

// The launcher shows the GUI skin when one is configured.
void reloadSkinAfterLoad() {
  if (Settings->GUI_SKIN_FILE[0] != '\0') skinChoice = 1;
  imageLoad(0, nullptr, 0);
}

}  // namespace

int reloadConfig() {
  formCnfFileName();
  int result = loadConfig(launcherMessage, cnfFileName);
  applyCnfPath();
  screenApplyMode(0);
  reloadSkinAfterLoad();

  int phraseId = result == 0 ? 46 : 45;
  char kept[kMessageSize];
  formatText(kept, sizeof kept, "%s", afterLeadingPhrase(launcherMessage, lang(phraseId)));
  loadLanguage();
  fontLoad(Settings->FONT_FILE);
  formatText(launcherMessage, kMessageSize, "%s%s", lang(phraseId), kept);

  launcherRestartCountdown();
  loadCdvdModules();
  return result;
}

int prevConfig() {
  cnfNumber = previousCnfNumber(cnfNumber, cnfCount);
  return reloadConfig();
}

int nextConfig() {
  cnfNumber = followingCnfNumber(cnfNumber, cnfCount);
  return reloadConfig();
}

void setCnfPath() {
  char chosen[kPathSize];
  applyChosenCnfPath(browseFiles(chosen, BROWSE_CNF) == 1 ? chosen : nullptr);
}

void applyChosenCnfPath(const char* chosen) {
  if (chosen) copyValue(Settings->CNF_Path, sizeof Settings->CNF_Path, chosen);
  if (char* slash = std::strrchr(Settings->CNF_Path, '/')) slash[1] = '\0';
  applyCnfPath();
  const char* verdict = std::strcmp(PathfoldDir, Settings->CNF_Path) == 0 ? lang(10) : lang(11);
  formatText(launcherMessage, kMessageSize, "%s %s = \"%s\"", verdict, lang(12), Settings->CNF_Path);
}
