// Shared pieces of the browser's small screens.
#pragma once

// Replaces the hint row with text (in the Select colour).
void drawMenuHint(const char* text);
