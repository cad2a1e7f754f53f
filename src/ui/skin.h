// The skin picture as the screen draws it: held at screen size in video memory
// (skinShown in the user interface's part of the program's state, ui/ui_state.h;
// null while no skin is loaded or shown).
#pragma once
