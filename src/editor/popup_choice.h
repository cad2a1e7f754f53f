// A popup list driven by the pad or keyboard: Up and Down move over the
// entries that can be chosen (wrapping), the confirm button chooses,
// Triangle and the back button leave.
#pragma once
#include <functional>

// count entries, start the first selection (an entry that can be chosen, or
// count when none can). draw(selection) draws the popup. Returns the chosen
// entry or -1.
int popupChoice(int count, const bool* enabled, int start, const std::function<void(int)>& draw);

// Replaces the hint row with the popups' hint: OK, Cancel, Back.
void drawPopupHint();
