/*
 * Takes a card setup request and does nothing with it.
 */
#include "platform/host/setup.h"
void hostSetupCards(const std::string&, bool) {}
