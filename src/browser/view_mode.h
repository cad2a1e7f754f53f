// The screen that sets how the browser shows and sorts entries, and the
// Shift-JIS title font it loads for the Game Title view.
#pragma once

// Returns 1 when ShowMode or SortMode changed, else 0.
int viewModeScreen();

// The title font ("VRW:/VAVIV100.ORO", 55016 bytes) for Game Title view: loads
// it unless it is loaded or failed before in this browser call.
void loadTitleFont();
// Forgets an earlier failure (each browser call looks once more).
void clearTitleFontFailure();
// Frees the font (before another program starts).
void releaseTitleFont();
