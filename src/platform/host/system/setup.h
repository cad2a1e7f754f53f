// Host media and drivers, set up once when the console root is opened: each
// registers its drivers (see modules.h) and, for a new root, creates its media.
#pragma once
#include <string>

void hostSetupPads();                                  // pads and keyboard
void hostSetupCards(const std::string& root, bool isNew);
void hostSetupUsb(const std::string& root);
void hostSetupNetHost(const std::string& root);
void hostSetupHdd(const std::string& root, bool isNew);
void hostSetupDisc(const std::string& root);
