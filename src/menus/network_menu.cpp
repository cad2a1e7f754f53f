// The network settings: the three addresses octet by octet (or typed whole on
// the keyboard with Square), saved to "IPCONFIG.DAT" at once.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/ipconfig.h"
#include "core/core_state.h"
#include "core/language.h"
#include "menus/config_menu.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// The menu's working copy and cursor. The octets change only here until Save writes them into the
// address strings. title holds the message shown as the frame title.
struct NetMenu {
  int octets[3][4] = {};
  int row = 1;     // 1..3 addresses, 4 Save, 5 RETURN
  int column = 1;  // 1 the label, 2..5 the octets
  char title[1025] = {};
};

// Vertical offset of each row, indexed by row number; index 0 is the heading.
const int kRowOffsets[6] = {0, 24, 40, 56, 80, 104};

int labelWidth() {
  int longest = 0;
  // The longest of the three address labels in characters. It sets where the octet columns start,
  // so all three rows line up.
  for (int n = 128; n <= 130; ++n) longest = std::max(longest, int(std::strlen(lang(n))));
  return longest;
}

// Octet columns 2 to 5 are 48 pixels apart. They start past the longest label plus five 8-pixel
// characters; with a 7-character label, column 2 is at menuLeft() + 96 and column 3 at + 144.
int octetX(int column) { return menuLeft() + (labelWidth() + 5) * 8 + (column - 2) * 48; }

void draw(const NetMenu& m) {
  char line[kMenuLineSize];
  menuClear();
  const int x = menuLeft(), y = menuTop();
  menuText(lang(127), x, y);
  for (int r = 1; r <= 3; ++r) {
    std::snprintf(line, sizeof line, "%s:", lang(127 + r));
    menuText(line, x + 16, y + kRowOffsets[r]);
    const int* o = m.octets[r - 1];
    // %.3i pads each octet with zeros to three digits, so 7 shows as "007".
    std::snprintf(line, sizeof line, "%.3i . %.3i . %.3i . %.3i", o[0], o[1], o[2], o[3]);
    menuText(line, octetX(2), y + kRowOffsets[r]);
  }
  char target[1025];
  ipConfigTarget(target);
  std::snprintf(line, sizeof line, "  %s \"%s\"", lang(131), target);
  menuText(line, x, y + kRowOffsets[4]);
  std::snprintf(line, sizeof line, "  %s", lang(278));
  menuText(line, x, y + kRowOffsets[5]);
  const bool onOctet = m.row <= 3 && m.column > 1;
  // The mark sits 10 pixels left of the chosen octet. On the label column, Save and Return rows it
  // sits at the left edge.
  menuMark(onOctet ? octetX(m.column) - 10 : x, y + kRowOffsets[m.row]);

  char hint[kMenuLineSize];
  // The hint follows the cursor: its own line on an address label, increase and decrease on an
  // octet, and one action on Save (word 243) or Return (word 55).
  if (m.row <= 3 && m.column == 1) {
    std::snprintf(hint, sizeof hint, "%s \xff" "2:%s \xff" "3:%s", lang(132), lang(51), lang(60));
  } else if (onOctet) {
    hintTwo(hint, 53, 54, uiState().swapKeys);
  } else {
    hintOne(hint, m.row == 4 ? 243 : 55, uiState().swapKeys);
  }
  menuFinish(m.title, hint);
}

// Up from row 1 wraps to Return with column 1. Down wraps from 5 to 1 and puts rows 4 and 5 on
// column 1. Moving between address rows keeps the column, so the cursor stays on the same octet.
// Left and Right act only on address rows and stay within columns 1 to 5.
void move(NetMenu& m, MenuKey key) {
  switch (key) {
    case MenuKey::Up:
      if (m.row == 1) {
        m.row = 5;
        m.column = 1;
      } else {
        --m.row;
      }
      break;
    case MenuKey::Down:
      m.row = m.row == 5 ? 1 : m.row + 1;
      if (m.row >= 4) m.column = 1;
      break;
    case MenuKey::Left:
      if (m.row <= 3 && m.column > 1) --m.column;
      break;
    case MenuKey::Right:
      if (m.row <= 3 && m.column < 5) ++m.column;
      break;
    default: break;
  }
}

// Row 1 maps to the address, row 2 to the netmask, and any other row to the gateway.
char* addressText(int row) { return row == 1 ? coreState().ipAddress : row == 2 ? coreState().ipNetmask : coreState().ipGateway; }

// Square on an address row: the address typed whole. One that is not four
// numbers 0 to 255 is refused and the octets stay.
void typeAddress(NetMenu& m) {
  char text[40];
  const int* o = m.octets[m.row - 1];
  std::snprintf(text, sizeof text, "%i.%i.%i.%i", o[0], o[1], o[2], o[3]);
  // A negative result means the entry was left, and the octets stay. The text is limited to
  // kIpTextSize - 1 characters.
  if (textEntry(text, kIpTextSize - 1) < 0) return;
  if (!isDottedQuad(text)) {
    // A refused address puts the message into the title, and the octets stay as they were.
    std::snprintf(m.title, sizeof m.title, "%s", lang(41));
    return;
  }
  parseIp(text, m.octets[m.row - 1]);
}

void save(NetMenu& m) {
  for (int r = 1; r <= 3; ++r) {
    const int* o = m.octets[r - 1];
    // All three addresses are written back from the octets before the file is saved; saveIpConfig
    // then puts its outcome into the title.
    std::snprintf(addressText(r), kIpTextSize, "%i.%i.%i.%i", o[0], o[1], o[2], o[3]);
  }
  saveIpConfig(m.title, int(sizeof m.title));
}

}  // namespace

void networkSettingsMenu() {
  NetMenu m;
  // The octets are read from the current address strings once, when the menu opens.
  for (int r = 1; r <= 3; ++r) parseIp(addressText(r), m.octets[r - 1]);
  runMenuLoop([&] { draw(m); }, [&](MenuKey key) {
    const bool onOctet = m.row <= 3 && m.column > 1;
    // The pointer is set only on an octet: columns 2 to 5 map to octet indexes 0 to 3, and
    // everywhere else it is null.
    int* octet = onOctet ? &m.octets[m.row - 1][m.column - 2] : nullptr;
    switch (key) {
      case MenuKey::None: return MenuPass::Unchanged;
      case MenuKey::Up: case MenuKey::Down: case MenuKey::Left: case MenuKey::Right: move(m, key); break;
      case MenuKey::Cancel:
        // Cancel lowers an octet and stops at 0; OK raises it and stops at 255. Neither wraps.
        if (octet && *octet > 0) --*octet;
        break;
      case MenuKey::Ok:
        if (octet) {
          if (*octet < 255) ++*octet;
        } else if (m.row == 4) {
          save(m);
        } else {
          // Reached on Return and also on an address row's label column, so OK there leaves the
          // menu as well.
          return MenuPass::Leave;
        }
        break;
      case MenuKey::Square:
        if (m.row <= 3) typeAddress(m);
        break;
      // Leaving without Save drops the octet edits; only save() changes the address strings.
      case MenuKey::Triangle: return MenuPass::Leave;
    }
    return MenuPass::Changed;
  });
}
