// The information screens: About, Debug Info and the font sheet.
#pragma once

void showAbout();
void showDebugInfo();
void showFontSheet();
