// The configuration commands of the launcher: Load CNF, Load CNF--, Load CNF++
// and Set CNF_Path. Results go to the launcher's message line.
#pragma once

// Load the current, the previous or the next numbered main file and apply it;
// pick a new CNF path.
int reloadConfig();
int prevConfig();
int nextConfig();
void setCnfPath();
// The part of setCnfPath after the pick: chosen (null when nothing was picked)
// becomes CNF_Path, cut after its last "/", and is applied; the message line
// tells "Valid" or "Bogus".
void applyChosenCnfPath(const char* chosen);
