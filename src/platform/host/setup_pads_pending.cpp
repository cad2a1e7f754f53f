/*
 * Pad setup entry point that does nothing when called.
 */
#include "platform/host/setup.h"
void hostSetupPads() {}
