// Getting the disc drive and its file system ready before a "cdfs:" access.
#pragma once

// Loads the disc modules, empties the disc file system's folder cache and
// asks whether the disc is ready.
void prepareDiscAccess();

// Waits up to 500 ms for the disc to settle. False when there is no disc or
// it is not a PlayStation CD or DVD (the disc poll then runs once).
bool discReadable();
