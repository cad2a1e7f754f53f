// The launcher screen: a header with the start-up delay or the countdown, one
// row for each launch slot that has something to start, and the key hint.
#pragma once

// Gives Select the Configure command and, with two or more configuration
// files, Left and Right the Load CNF-- and Load CNF++ commands, each only while
// the configuration left that slot unset.
void bindDefaultSlots();
// The text layout (no GUI skin); fills the launcher's row list, returns the rows.
int drawLauncherList();
// The names over the GUI skin's button pictures, for TV mode tvMode (2 PAL).
int drawLauncherSkin(int tvMode);

// The name a slot is listed by (title, shortened path or path) into out (size bytes).
void launcherSlotName(int slot, char* out, int size);
