// The screen settings' "Load Skin CNF" and "Save Skin CNF".
#include <cstdio>
#include <cstring>

#include "browser/browser.h"
#include "config/skin_file.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "menus/config_menu.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

// The longest file name that is taken from a browsed path or from text entry. The name buffer
// leaves room past it.
constexpr int kNameMax = 36;

// The message is the language word followed by the quoted path, cut to the buffer's size.
void report(int word, const char* path) {
  std::snprintf(coreState().launcherMessage, sizeof coreState().launcherMessage, "%s \"%s\".", lang(word), path);
}

// The folder and starting name of a save; -3 when there is nothing to save to.
int saveTarget(char* folder, char* name) {
  char picked[kBrowsePathSize] = "";
  const int chosen = browseFiles(picked, BROWSE_SAVE_TARGET);
  // A negative browse result, an empty pick or a path on "cdfs" all count as nothing to save to.
  if (chosen < 0 || !picked[0] || std::strncmp(picked, "cdfs", 4) == 0) return -3;
  name[0] = '\0';
  // A positive result means a file was picked: it is split at the last slash into its folder and
  // its name, which starts the text entry. A result of 0 keeps the whole pick as the folder with
  // an empty name.
  if (chosen > 0) {
    char* slash = std::strrchr(picked, '/');
    if (!slash) return -3;
    std::snprintf(name, kNameMax + 1, "%s", slash + 1);
    slash[1] = '\0';
  }
  std::snprintf(folder, kBrowsePathSize, "%s", picked);
  return 0;
}

}  // namespace

void loadSkinMenuAction() {
  char picked[kBrowsePathSize] = "";
  // Any result other than 1 empties the path, so the load is skipped with -1 and word 45 is
  // reported with an empty path.
  if (browseFiles(picked, BROWSE_ANY) != 1) picked[0] = '\0';
  const int result = picked[0] ? loadSkinConfig(picked) : -1;
  report(result == 0 ? 46 : 45, picked);
}

void saveSkinMenuAction() {
  char folder[kBrowsePathSize], name[kNameMax + 8], path[kBrowsePathSize] = "";
  int result = saveTarget(folder, name);
  if (result == 0) {
    statusShow(lang(257));
    if (textEntry(name, kNameMax) < 0 || !name[0]) {
      // A cancelled or empty name counts as -3, like having no target.
      result = -3;
    } else {
      std::snprintf(path, sizeof path, "%s%s", folder, name);
      result = saveSkinConfig(path);
    }
  }
  // Results of 0 or more give word 43, -1 gives 40, -2 gives 44, and anything else (such as -3)
  // gives 256. The path stays empty when no save was tried.
  const int word = result >= 0 ? 43 : result == -1 ? 40 : result == -2 ? 44 : 256;
  report(word, path);
}
