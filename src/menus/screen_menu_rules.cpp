// The screen and skin settings: cursor movement, hints and the colour grid's
// geometry.
#include "menus/config_menu.h"

int screenMenuMove(int d, MenuKey key) {
  switch (key) {
    case MenuKey::Up:
      if (d == 0) return 35;
      if (d == 24) return 2;
      return d - 1;
    case MenuKey::Down:
      // Items 0-23 form columns of three (d % 3 is the row), so Down from a column's last row
      // jumps to 24, and Left or Right step a whole column by 3. Items 24-35 form a loop that
      // wraps: Up from 0 goes to 35, Down from 35 goes to 0. For example, 5 Down gives 24, 24 Left
      // gives 21, and 1 Left stays 1.
      if (d < 24 && d % 3 == 2) return 24;
      if (d == 35) return 0;
      return d + 1;
    case MenuKey::Left:
      if (d >= 34) return 32;
      if (d >= 32) return 31;
      if (d == 31) return 28;
      if (d >= 28) return 27;
      if (d == 27) return 25;
      if (d >= 25) return 24;
      if (d == 24) return 21;
      return d >= 3 ? d - 3 : d;
    case MenuKey::Right:
      // Grid items 0-20 move one column right. The last column (21-23) and everything past it fall
      // into the chain 24, 25, 27, 28, 31, 32, 34, which stops at 34.
      if (d < 21) return d + 3;
      if (d < 24) return 24;
      if (d == 24) return 25;
      if (d <= 26) return 27;
      if (d == 27) return 28;
      if (d <= 30) return 31;
      if (d == 31) return 32;
      return 34;
    default: return d;
  }
}

// The hint depends on item groups: the grid with 25 and 26, then 24/27/32/33, then 31, then every
// other item.
void screenMenuHint(int d, char* out, int swapped) {
  if (d < 24 || d == 25 || d == 26) {
    hintTwo(out, 53, 54, swapped);
  } else if (d == 24 || d == 27 || d == 32 || d == 33) {
    hintOne(out, 59, swapped);
  } else if (d == 31) {
    hintTwo(out, 51, 52, swapped);
  } else {
    hintOne(out, 55, swapped);
  }
}

int skinMenuMove(int item, MenuKey key) {
  switch (key) {
    case MenuKey::Up: return item <= 1 ? 7 : item - 1;
    case MenuKey::Down: return item >= 7 ? 1 : item + 1;
    case MenuKey::Left: return item == 1 ? 7 : 1;
    case MenuKey::Right: return item == 7 ? 1 : 7;
    default: return item;
  }
}

// The space right of menuLeft() minus 64 pixels, split into 8 equal columns and truncated. If
// menuLeft() were 32 on a 640-wide screen, (640 - 32 - 64) / 8 = 68.
int colourColumnWidth(int screenWidth) { return (screenWidth - menuLeft() - 64) / 8; }

// Column i sits (i + 1) widths in from the margin. With width 68, i = 0 is at menuLeft() + 68 and
// i = 7 is at menuLeft() + 544.
int colourColumnCentre(int i, int screenWidth) { return menuLeft() + (i + 1) * colourColumnWidth(screenWidth); }
