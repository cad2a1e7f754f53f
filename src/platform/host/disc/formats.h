// The two kinds of disc the host drive takes.
#pragma once
#include <memory>
#include <string>

#include "platform/host/disc/medium.h"

std::shared_ptr<DiscMedium> openIsoDisc(const std::string& imagePath);
std::shared_ptr<DiscMedium> openFolderDisc(const std::string& folderPath);

// Compares two disc names ignoring the case of ASCII letters; a trailing "."
// (an ISO name without extension) is ignored on either side.
bool discNameEquals(const std::string& a, const std::string& b);
