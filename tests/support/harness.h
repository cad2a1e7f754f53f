// Helpers for end-to-end tests: a temporary console root, scripts, running the
// real varrow binary headless with a time limit, and reading what it left.
//
//   TestConsole console;                          // temporary folder, removed at the end
//   RunResult r = console.run("wait 1000\nsnapshot shot\n");
//   EXPECT_EQ(r.status, 0);
//   auto lines = console.snapshotText("shot");  // lines "X Y COLOUR TEXT"
//   EXPECT_TRUE(hasLineContaining(lines, "FileBrowser"));
//
// Snapshot text lines: X and Y in decimal, COLOUR the eight upper-case hex
// digits of the colour word's low 32 bits, then the bytes drawn with every byte
// below 0x20, the backslash and bytes above 0x7E written as \xhh (so the
// Circle icon escape reads \xff0); a lone glyph is \gNNN (decimal, at least 3 digits).
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace harness {

// A folder made with mkdtemp and removed with everything in it.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "varrow-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct RunResult {
  int status = -1;        // exit status; -1 when killed or timed out
  bool timedOut = false;
  int signal = 0;         // the signal that ended it, if any
  std::string out;        // standard output (the debug lines)
  std::string err;        // standard error
};

struct RunOptions {
  int timeoutMs = 60000;
  std::vector<std::pair<std::string, std::string>> env;  // extra environment
  std::string cwd;                                          // working folder ("" = unchanged)
};

// Runs the varrow binary with these arguments (argv[0] is added). DISPLAY,
// WAYLAND_DISPLAY, VARROW_CONSOLE and the runner variables are removed from its
// environment unless given in options.env.
RunResult runVarrow(const std::vector<std::string>& args, const RunOptions& options = {});

// A console root of its own in a temporary folder: <tmp>/console (created by
// varrow with its defaults at the first run), scripts and snapshots beside it.
class TestConsole {
 public:
  TestConsole();
  const std::string& root() const { return root_; }
  const std::string& dir() const { return tmp_.path(); }
  // Runs varrow --headless --console ROOT --script S [-- argv...] in dir(), so
  // relative snapshot paths land in dir().
  RunResult run(const std::string& script, const std::vector<std::string>& argv = {},
                const RunOptions& options = {});
  // Creates the root with its defaults (one short run) if it is not there yet.
  void init();
  // Writes a file under the root (folders made as needed), e.g. "rom0/ROMVER".
  void writeRootFile(const std::string& relativePath, const std::string& content);
  // init(), then rom0/ROMVER; "0190EC20060210" is a European (PAL) console.
  void setRomver(const std::string& text);
  // The lines of dir()/NAME.txt, and the path of dir()/NAME.png.
  std::vector<std::string> snapshotText(const std::string& name) const;
  std::string snapshotPng(const std::string& name) const { return tmp_.file(name + ".png"); }

 private:
  TempDir tmp_;
  std::string root_;
  int scripts_ = 0;
};

std::string readFile(const std::string& path);        // "" when missing
std::vector<std::string> readLines(const std::string& path);
void writeFile(const std::string& path, const std::string& content);  // makes parent folders
bool fileExists(const std::string& path);
bool hasLineContaining(const std::vector<std::string>& lines, const std::string& part);
std::vector<std::string> splitLines(const std::string& text);

// Width and height from a PNG header; false when the file is no PNG.
bool pngSize(const std::string& path, int* width, int* height);

}  // namespace harness
