// Save and Save As.
#include <cstdio>
#include <cstring>

#include "browser/browser.h"
#include "core/language.h"
#include "editor/file_commands.h"
#include "editor/text_files.h"
#include "fs/paths.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

// Names typed for Save As hold at most this many characters.
constexpr int kNameEntryLength = 36;

// The folder and the proposed name for Save As; false when the user left the
// browser or chose the disc.
bool chooseFolder(char* folder, char* proposed) {
  folder[0] = '\0';
  const int chosen = browseFiles(folder, BROWSE_FOLDER);
  if (chosen < 0 || hasPrefix(folder, "cdfs")) return false;
  if (chosen == 1) {
    // A file was chosen (the filter switched to "*"): save over it.
    char* slash = std::strrchr(folder, '/');
    if (!slash) return false;
    std::snprintf(proposed, kPathBytes, "%s", slash + 1);
    slash[1] = '\0';
  }
  return true;
}

bool saveAsChosen(EditorWindow& w) {
  const char* slash = std::strrchr(w.name, '/');
  char proposed[kPathBytes];
  std::snprintf(proposed, sizeof proposed, "%s", slash ? slash + 1 : "");
  char folder[kBrowsePathSize];
  if (!chooseFolder(folder, proposed)) return false;
  statusShow(lang(257));
  if (textEntry(proposed, kNameEntryLength) <= 0) return false;
  char name[kPathBytes];
  if (std::snprintf(name, sizeof name, "%s%s", folder, proposed) >= int(sizeof name)) return false;
  if (!saveWindowText(w, name)) return false;
  std::snprintf(w.name, sizeof w.name, "%s", name);
  w.untitled = 0;
  return true;
}

}  // namespace

bool saveWindowText(EditorWindow& w, char* name) {
  if (hasPrefix(name, "cdfs")) return false;
  if (writeTextFile(name, w.text.bytes.get(), w.text.size) < 0) return false;
  w.saved = 1;
  return true;
}

void commandSave(EditorSession& s) {
  EditorWindow& w = activeWindow(s.ed);
  if (!w.inUse || w.untitled) return;
  holdMessage(lang(saveWindowText(w, w.name) ? 255 : 256));
}

void commandSaveAs(EditorSession& s) {
  EditorWindow& w = activeWindow(s.ed);
  if (!w.inUse) return;
  holdMessage(lang(saveAsChosen(w) ? 255 : 256));
}
