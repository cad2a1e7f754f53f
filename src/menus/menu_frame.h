// What the settings menus share: their input actions, their hint line, the
// words for empty values and switches, and the drawing of one menu frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// One press as the settings menus read it, with OK and Cancel already
// exchanged when the keys are swapped.
enum class MenuKey { None, Up, Down, Left, Right, Ok, Cancel, Square, Triangle };

// The action of a pressed-button word (the first button that means something).
MenuKey menuKeyOf(uint32_t pressed, int swapped);
// Waits for the pad and reads one press.
MenuKey menuReadKey();

// What one press did to a menu: nothing to redraw, a change, or the end.
enum class MenuPass { Unchanged, Changed, Leave };
// The loop of every settings menu: draws on a pass that changed something and
// on the pass after it (else presents the frame again), reads one press and
// hands it to act, until act says Leave.
void runMenuLoop(const std::function<void()>& draw, const std::function<MenuPass(MenuKey)>& act);

inline constexpr size_t kMenuLineSize = 1200;

// "ON" or "OFF".
const char* onOffText(int value);
// The value, or the language word `emptyWord` when the value is empty.
const char* orWord(const char* value, int emptyWord);

// Hint lines: the OK action (and Cancel action) with their button symbols,
// swapped when the keys are, then the Return hint.
void hintTwo(char* out, int okWord, int cancelWord, int swapped);
void hintOne(char* out, int okWord, int swapped);

// A browser pick into field (1025 bytes); 1 when a file was picked.
int browseInto(char* field, int mode);
// "mc0:..." and "mc1:..." become "mc:..." so the path names the file on
// whichever card holds it.
void anyCardPath(char* path);

// Drawing of one menu frame: clear with colour 1, lines in colour 4 at offsets
// from the menu area's top-left corner, the cursor mark, then the frame with
// its title and hint, presented.
void menuClear();
void menuText(const char* text, int x, int y);
void menuMark(int x, int y);
void menuFinish(const char* title, const char* hint);
// The menu area's corner.
int menuLeft();
int menuTop();
