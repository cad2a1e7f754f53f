#pragma once
#include <string>

// Registers "rom0:" over the root's rom0/ folder.
void hostInstallRom(const std::string& root);
