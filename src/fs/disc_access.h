// Getting the disc drive and its file system ready before a "cdfs:" access.
#pragma once

// Loads the disc modules, empties the disc file system's folder cache and
// asks whether the disc is ready.
void prepareDiscAccess();
