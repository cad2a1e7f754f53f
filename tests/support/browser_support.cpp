/*
 * Builds press scripts for the harness and takes apart snapshot lines of the form "X Y COLOUR
 * text". launcherRuns starts one probe console and caches its answer.
 */
#include "support/browser_support.h"

#include <sys/stat.h>

#include <cstdlib>

#include "fs/vrw_path.h"
#include "support/harness.h"

namespace browsertest {

std::string presses(const std::vector<std::string>& buttons) {
  std::string script;
  for (const std::string& b : buttons) {
    std::string name = b;
    int times = 1;
    const size_t star = b.find('*');
    if (star != std::string::npos) {
      name = b.substr(0, star);
      // atoi gives 0 for a count that is not a number, so "Down*x" adds no presses.
      times = std::atoi(b.c_str() + star + 1);
    }
    for (int i = 0; i < times; ++i) script += "press " + name + "\nwait 50\n";
  }
  return script;
}

std::string lineAt(const std::vector<std::string>& lines, int x, int y) {
  const std::string prefix = std::to_string(x) + " " + std::to_string(y) + " ";
  std::string found;
  for (const std::string& l : lines)
    if (l.compare(0, prefix.size(), prefix) == 0) found = l;  // the last drawn there shows
  return found;
}

std::string textOf(const std::string& line) {
  size_t at = 0;
  // Skips three space-separated fields. "31 56 00000000 Name" leaves at on "Name"; a line with
  // fewer than three spaces gives "".
  for (int field = 0; field < 3 && at != std::string::npos; ++field) {
    at = line.find(' ', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? std::string() : line.substr(at);
}

std::string colourOf(const std::string& line) {
  const size_t a = line.find(' ');
  const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
  if (b == std::string::npos) return std::string();
  // The 8 characters after the second space, the width of kSelectColour. A shorter tail returns
  // what is left.
  return line.substr(b + 1, 8);
}

std::string lineWith(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (textOf(l).find(part) != std::string::npos) return l;
  return std::string();
}

bool launcherRuns() {
  // -1 means not probed yet, so the probe runs at most once per process.
  static int answer = -1;
  if (answer < 0) {
    harness::TestConsole probe;
    probe.run("wait 100\nsnapshot probe\nquit\n");
    // A written probe.txt counts as the launcher having been drawn.
    answer = harness::fileExists(probe.dir() + "/probe.txt") ? 1 : 0;
  }
  return answer == 1;
}

bool hostExists(const std::string& path) {
  struct stat st;
  // lstat, so a dangling symlink still counts as existing; hostIsDir uses stat and follows links.
  return ::lstat(path.c_str(), &st) == 0;
}

bool hostIsDir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace browsertest
