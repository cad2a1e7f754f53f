// Skin configuration files: the eighteen skin keys as a file of their own.
#pragma once

// Applies the skin keys of the CNF file at path (other keys are ignored), then
// the screen settings and the background. 0, or -1 when it cannot be read.
int loadSkinConfig(const char* path);
// Writes the eighteen skin lines as the file at path; an old file is replaced
// only once the new text is written whole. The byte count, -1 when the file
// cannot be written, -2 when the medium is full.
int saveSkinConfig(const char* path);
