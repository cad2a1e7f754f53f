// Helpers for the browser's end-to-end tests: scripts of pad presses, finding
// the rows of a snapshot, host files in the console root.
#pragma once
#include <string>
#include <vector>

namespace browsertest {

// "press B" lines, each followed by a short wait, for a list of buttons
// ("Down*4" repeats a press four times).
std::string presses(const std::vector<std::string>& buttons);

// The snapshot line drawn at x, y (prefix "X Y "), or "" when there is none.
std::string lineAt(const std::vector<std::string>& lines, int x, int y);
// The text of a snapshot line (after "X Y COLOUR ").
std::string textOf(const std::string& line);
// The colour field of a snapshot line.
std::string colourOf(const std::string& line);
// The first line whose text contains part, or "".
std::string lineWith(const std::vector<std::string>& lines, const std::string& part);

// The list row y of row i (16-pixel rows from y 56).
inline int rowY(int i) { return 56 + 16 * i; }
// x of the row names and of the details column.
constexpr int kNameX = 31;
constexpr int kDetailsX = 383;
// Colours of the default settings: the cursor row (Select) and the others (Normal).
inline const char* kSelectColour = "00000060";
inline const char* kNormalColour = "00000000";

// True when the program gets as far as drawing its launcher (one probe run per
// test binary); the browser is reached from there.
bool launcherRuns();

bool hostExists(const std::string& path);
bool hostIsDir(const std::string& path);

}  // namespace browsertest
