/*
 * USB, network-host and hard-disk setup calls that do nothing here.
 */
#include "platform/host/setup.h"
void hostSetupUsb(const std::string&) {}
void hostSetupNetHost(const std::string&) {}
void hostSetupHdd(const std::string&, bool) {}
