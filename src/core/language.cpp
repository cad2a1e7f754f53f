/*
 * Keeps the user-interface texts. Start-up copies the built-in table in, and lookups fall back to
 * the built-in text wherever an entry is null. The command prefix and command strings of the
 * current settings are rebuilt from the texts in force.
 */
#include "core/language.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/settings.h"

void installDefaultLanguage() {
  std::memcpy(coreState().LangTable, kDefaultLanguage, sizeof(coreState().LangTable));
}

const char* lang(int n) {
  if (n < 0 || n >= kLangCount) return "";
  const char* text = coreState().LangTable[n] ? coreState().LangTable[n] : kDefaultLanguage[n];
  return text ? text : "";
}

void rebuildCommandStrings() {
  std::snprintf(settings().Misc, sizeof settings().Misc, "%s/", lang(14));
  for (int cmd = 0; cmd < kCommandCount; ++cmd)
    std::snprintf(commandString(&settings(), cmd), kCommandSize, "%s/%s", lang(14),
                  lang(kCommandStringIds[cmd]));
}
