// The text files a user edits by hand: the main configuration file (CNF) and
// language files. The input is read as both, through the same loaders the
// program uses at start-up, from a USB folder of the run's console root.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "config/cnf_reader.h"
#include "config/config_file.h"
#include "config/lang_file.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "launch/console_state.h"
#include "support/console_root.h"

namespace {

void writeHostFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  fuzz::consoleRoot();
  new ConsoleStateScope;  // the console program's state for the whole run
  installDefaultLanguage();
  loadUsbMass();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  // The parsers themselves, over a NUL-terminated copy.
  std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::string work = text;
    char* cursor = work.data();
    char *key, *value;
    for (int pairs = 0; pairs < 100000 && nextCnfPair(&cursor, &key, &value); ++pairs) {
    }
  }
  {
    std::string work = text;
    char* cursor = work.data();
    char *number, *body;
    for (int entries = 0; entries < 100000 && nextLangEntry(&cursor, &number, &body) >= 0; ++entries) {
    }
  }
  // The loaders, from a file on the USB folder.
  const std::string mass = fuzz::consoleRoot() + "/mass/";
  writeHostFile(mass + "PATHFOLD.CNF", data, size);
  writeHostFile(mass + "LANG.LNG", data, size);
  std::snprintf(coreState().PathfoldDir, sizeof coreState().PathfoldDir, "mass:/");
  static char message[1025];
  loadConfig(message, "PATHFOLD.CNF");
  std::snprintf(settings().LANG_FILE, sizeof settings().LANG_FILE, "mass:/LANG.LNG");
  static char report[1025];
  loadLanguageTable(report, sizeof report);
  return 0;
}
