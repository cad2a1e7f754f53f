/*
 * Takes a disc setup request and does nothing with the path.
 */
#include "platform/host/setup.h"
void hostSetupDisc(const std::string&) {}
