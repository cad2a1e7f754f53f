// The current video mode's default picture position (NTSC 632, 50; PAL 652, 72;
// VGA 270, 50). A settings reset copies them into Screen_X and Screen_Y.
#pragma once

int screenDefaultX();
int screenDefaultY();
