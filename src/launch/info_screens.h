// The information screens: About, Debug Info and the font sheet. Each stays
// until a button is pressed (the font sheet until the second press).
#pragma once

constexpr const char* kProgramName = "Varrow";
constexpr const char* kProgramVersion = "v4.43-QZR";

void showAbout();
void showDebugInfo();
void showFontSheet();

// The lines of the About screen from row 5 on: four headings with names under
// them and the ancestral project at the end.
constexpr int kAboutCreditLines = 15;
extern const char* const kAboutCredits[kAboutCreditLines];

// Font sheet geometry: 17 x 17 cells of 13 x 22 in a 224 x 377 box centred on
// the screen (left and top rounded down to even numbers), and beside it the
// icon table: the 18 pad and entry icons, two columns of nine.
struct FontSheetBox {
  int left, top;
};
FontSheetBox fontSheetBox(int screenWidth, int screenHeight);
constexpr int kSheetWidth = 224;
constexpr int kSheetHeight = 377;
constexpr int kSheetCellWidth = 13;
constexpr int kSheetCellHeight = 22;
constexpr int kIconTableGap = 16;      // between the glyph box and the icon table
constexpr int kIconTableIconCell = 21;  // an icon's two halves side by side
constexpr int kIconTableRows = 9;
