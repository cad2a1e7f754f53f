// The desktop program's start.
#include "platform/host/system/host_main.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host/backend/backend.h"
#include "platform/host/backend/headless/headless_backend.h"
#include "platform/host/backend/script/script.h"
#include "platform/host/backend/script/script_backend.h"
#include "platform/host/backend/sdl/sdl_backend.h"
#include "platform/host/system/exit_host.h"
#include "platform/host/input/pad_keys.h"
#include "platform/host/system/host_state.h"
#include "platform/host/system/root.h"
#include "platform/host/video/gs_host.h"

namespace {

// The console program's argv[0] when no start arguments follow "--", or when "--" is absent.
constexpr const char* kDefaultArgv0 = "mc0:/BOOT/BOOT.ELF";

// Reads the file in binary into *text. On failure *text is left alone and *error holds either the
// open error from errno or "read error".
bool readWholeFile(const std::string& path, std::string* text, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = std::strerror(errno);
    return false;
  }
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) {
    *error = "read error";
    return false;
  }
  *text = out.str();
  return true;
}

// "--name VALUE" or "--name=VALUE".
bool optionValue(const std::vector<std::string>& args, size_t* i, const std::string& name, std::string* value,
                 bool* matched, std::string* error) {
  // Returns false only for an option given as a separate word with nothing after it. Otherwise it
  // returns true, and *matched tells whether args[*i] was this option. For example, {"varrow",
  // "--disc", "a.iso"} at i=1 gives "a.iso" and leaves i at 2, so the caller's loop steps past the
  // value.
  const std::string& a = args[*i];
  *matched = false;
  if (a == name) {
    *matched = true;
    if (*i + 1 >= args.size()) {
      *error = "option " + name + " needs a value";
      return false;
    }
    *value = args[++*i];
    return true;
  }
  // This is a prefix test: "--disc=a.iso" matches and "--discs" does not. "--disc=" gives an empty
  // value for the caller to reject.
  if (a.rfind(name + "=", 0) == 0) {
    *matched = true;
    *value = a.substr(name.size() + 1);
    return true;
  }
  return true;
}

}  // namespace

std::string hostUsage() {
  std::string text =
      "usage: varrow [--console DIR] [--headless] [--script FILE] [--scale N] [--fullscreen]\n"
      "              [--card0 FILE] [--card1 FILE] [--hdd FILE] [--disc FILE] [-- ARGV0 [ARG ...]]\n"
      "  --console DIR  the console root (default: $VARROW_CONSOLE, else\n"
      "                 $XDG_DATA_HOME/varrow/console or ~/.local/share/varrow/console)\n"
      "  --headless     no window: time is virtual and input comes only from the script,\n"
      "                 so it needs --script\n"
      "  --script FILE  input from a script: wait, press, hold, stick, key, keydown, type,\n"
      "                 snapshot, disc, drop and quit, one command a line\n"
      "  --scale N      window size as a multiple of 640 x 448, 1 to 8 (default: the\n"
      "                 largest that fits the display); the window can be resized\n"
      "  --fullscreen   start full screen (Alt+Enter switches)\n"
      "  --card0 FILE   a memory card image kept elsewhere, in slot 0 instead of mc0.ps2\n"
      "  --card1 FILE   the same for slot 1 (mc1.ps2)\n"
      "  --hdd FILE     a hard-disk image kept elsewhere, instead of hdd0.img\n"
      "  --disc FILE    an ISO 9660 disc image (or a folder) in the drive instead of cdrom.iso\n"
      "                 (a disc or card image dropped on the window goes in too)\n"
      "  -- ARGV0 ...   the console program's start arguments (default mc0:/BOOT/BOOT.ELF)\n"
      "  --help         this text\n"
      "\n"
      "Keys of the keyboard for the pad's buttons (a console root's keys.txt changes them,\n"
      "one \"KEY = BUTTON\" a line; BUTTON none unbinds a key):\n";
  text += padKeysText(defaultPadKeys());
  text += "Close the window to quit (the console's power button); Alt+Enter: full screen.\n";
  return text;
}

// Fills *options from args[1] on, since args[0] is the program's name. A parse error returns at
// once with *error set, so it wins over --help.
HostParse parseHostArgs(const std::vector<std::string>& args, HostOptions* options, std::string* error) {
  *options = HostOptions{};
  // Options that take a file or folder.
  const std::pair<const char*, std::string*> paths[] = {
      {"--console", &options->console},     {"--script", &options->script},
      {"--card0", &options->media.card[0]}, {"--card1", &options->media.card[1]},
      {"--hdd", &options->media.hdd},       {"--disc", &options->media.disc},
  };
  // Help is only noted, not returned, so the words after it are still checked.
  bool help = false;
  size_t i = 1;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Everything after "--" goes to the console program as it is, even words starting with '-'.
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--help" || a == "-h") {
      help = true;
      continue;
    }
    if (a == "--headless" || a == "--fullscreen") {
      (a == "--headless" ? options->headless : options->fullscreen) = true;
      continue;
    }
    bool matched = false;
    // Each option that takes a path is tried in turn; optionValue moves i past a value given as a
    // separate word.
    for (const auto& [name, target] : paths) {
      if (!optionValue(args, &i, name, target, &matched, error)) return HostParse::Error;
      if (!matched) continue;
      if (target->empty()) return *error = std::string("option ") + name + " needs a value", HostParse::Error;
      break;
    }
    if (matched) continue;
    std::string value;
    if (!optionValue(args, &i, "--scale", &value, &matched, error)) return HostParse::Error;
    if (matched) {
      int scale = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
      // The whole text must be a number from 1 to 8, so "3x", "", "+3" and "9" are all refused.
      if (ec != std::errc() || end != value.data() + value.size() || scale < 1 || scale > 8) {
        *error = "--scale takes a whole number from 1 to 8, not '" + value + "'";
        return HostParse::Error;
      }
      options->scale = scale;
      continue;
    }
    *error = a.rfind("-", 0) == 0 ? "unknown option '" + a + "'"
                                  : "unexpected argument '" + a + "' (start arguments follow --)";
    return HostParse::Error;
  }
  // This check is skipped with --help, so "--headless --help" still prints the usage.
  if (!help && options->headless && options->script.empty()) {
    *error = "--headless needs --script FILE: without a window the only input is the script";
    return HostParse::Error;
  }
  for (; i < args.size(); ++i) options->args.push_back(args[i]);
  if (options->args.empty()) options->args.push_back(kDefaultArgv0);
  return help ? HostParse::Help : HostParse::Run;
}

// Each variable counts only when it is set and non-empty, and XDG_DATA_HOME only when it is an
// absolute path. With none of them the result is empty, which hostMain reports as an error.
std::string defaultConsoleRoot() {
  const char* env = std::getenv("VARROW_CONSOLE");
  if (env && *env) return env;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/varrow/console";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/varrow/console";
  return {};
}

// Parses the arguments, reads the script, finds the root, opens the backend, opens the root and
// media, installs the backend and starts the console program. Each failure before the start prints
// to stderr and returns 2.
int hostMain(int argc, char** argv, int (*consoleEntry)(int, char**)) {
  // The host's state for the whole run: the program ends inside this call.
  HostStateScope host;
  std::vector<std::string> args(argv, argv + argc);
  HostOptions options;
  std::string error;
  switch (parseHostArgs(args, &options, &error)) {
    case HostParse::Error:
      std::fprintf(stderr, "varrow: %s (see varrow --help)\n", error.c_str());
      return 2;
    case HostParse::Help:
      std::fputs(hostUsage().c_str(), stdout);
      return 0;
    case HostParse::Run:
      break;
  }

  // The script is read and checked before any window opens, so a bad script fails without needing
  // a display.
  std::vector<ScriptCommand> commands;
  if (!options.script.empty()) {
    std::string text;
    if (!readWholeFile(options.script, &text, &error)) {
      std::fprintf(stderr, "varrow: cannot read the script %s: %s\n", options.script.c_str(), error.c_str());
      return 2;
    }
    if (!parseScript(text, &commands, &error)) {
      std::fprintf(stderr, "varrow: script %s, %s\n", options.script.c_str(), error.c_str());
      return 2;
    }
  }

  std::string root = options.console.empty() ? defaultConsoleRoot() : options.console;
  if (root.empty()) {
    std::fprintf(stderr, "varrow: no console root: give --console DIR or set VARROW_CONSOLE\n");
    return 2;
  }

  std::unique_ptr<Backend> backend;
  if (options.headless) {
    backend = std::make_unique<HeadlessBackend>();
    gsHostDeferDrawing(true);
  } else {
    auto window = std::make_unique<SdlBackend>();
    if (!window->open(WindowOptions{options.scale, options.fullscreen}, &error)) {
      std::fprintf(stderr, "varrow: no display available (%s); run with --headless to go without a window\n",
                   error.c_str());
      return 2;
    }
    backend = std::move(window);
  }

  if (!hostOpenConsoleRoot(root, &error)) {
    std::fprintf(stderr, "varrow: %s\n", error.c_str());
    // The backend is not yet installed, so it is shut down here directly before returning.
    backend->shutdown();
    return 2;
  }
  if (!hostUseMediaFiles(options.media, &error)) {
    std::fprintf(stderr, "varrow: %s\n", error.c_str());
    backend->shutdown();
    return 2;
  }
  // A mistyped --console would otherwise go unseen as a new, empty console.
  if (hostConsoleRootIsNew())
    std::fprintf(stderr, "varrow: created a new console root in %s\n", hostConsoleRoot().c_str());

  // A script drives the pad and keyboard of either: in a window, the
  // controllers and the desktop keyboard work beside it.
  if (!options.script.empty()) backend = std::make_unique<ScriptBackend>(std::move(backend), std::move(commands));
  // The backend is installed only once the root and media are open, and after the script backend,
  // if any, has wrapped it.
  hostInstallBackend(std::move(backend));

  // The console program keeps its arguments for the whole run, which ends
  // inside this call.
  std::vector<std::string> startArgs = options.args;
  // These point into startArgs' strings and end with nullptr, as C's argv does; startArgs must
  // stay alive while consoleEntry runs.
  std::vector<char*> startPointers;
  for (auto& a : startArgs) startPointers.push_back(a.data());
  startPointers.push_back(nullptr);
  int status = consoleEntry(int(startArgs.size()), startPointers.data());
  // hostExit never returns: the console program's status becomes the process's, and the
  // HostStateScope above is never destroyed.
  hostExit(status);
}
