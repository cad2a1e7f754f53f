#include "core/language.h"

#include <cstdio>
#include <cstring>

#include "core/settings.h"

const char* LangTable[kLangCount + 1];

void installDefaultLanguage() {
  std::memcpy(LangTable, kDefaultLanguage, sizeof(LangTable));
}

const char* lang(int n) {
  if (n < 0 || n >= kLangCount) return "";
  const char* text = LangTable[n] ? LangTable[n] : kDefaultLanguage[n];
  return text ? text : "";
}

void rebuildCommandStrings() {
  if (!Settings) return;
  std::snprintf(Settings->Misc, sizeof Settings->Misc, "%s/", lang(14));
  for (int cmd = 0; cmd < kCommandCount; ++cmd)
    std::snprintf(commandString(Settings, cmd), kCommandSize, "%s/%s", lang(14),
                  lang(kCommandStringIds[cmd]));
}
