// Launch keys bound to internal commands follow the language.
#include <algorithm>
#include <cstring>

#include "config/lang_file.h"
#include "core/language.h"
#include "core/settings.h"
#include "core/text_value.h"

// Rewrites each launch-key path that starts with the Misc prefix and names a command as lang(14),
// a slash and that command's text in the current language. The name is the part after the last
// slash, else the part after the prefix, and is compared with each command string minus the prefix
// bytes. Slots from SLOT_Select on are skipped unless they are flagged.
void translateLaunchKeys() {
  const char* prefix = settings().Misc;
  size_t prefixLength = std::strlen(prefix);
  if (prefixLength == 0) return;
  for (int slot = 0; slot <= SLOT_ESR; ++slot) {
    if (slot >= SLOT_Select && !settings().LK_Flag[slot]) continue;
    char* path = settings().LK_Path[slot];
    if (std::strncmp(path, prefix, prefixLength) != 0) continue;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path + prefixLength;
    for (int cmd = 0; cmd < kCommandCount; ++cmd) {
      const char* command = commandString(&settings(), cmd);
      const char* commandText = command + std::min(prefixLength, std::strlen(command));
      if (std::strcmp(name, commandText) == 0) {
        formatText(path, kSettingsPathSize, "%s/%s", lang(14), lang(kCommandStringIds[cmd]));
        break;
      }
    }
  }
}
