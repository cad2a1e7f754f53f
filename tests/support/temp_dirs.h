// Temporary folders of the tests. Each is made under the system's temporary
// folder and removed, with everything in it, when the test that made it ends
// (one made outside any test goes when the test binary ends), so no test leaves
// anything behind, and a later test never sees an earlier one's files.
#pragma once
#include <string>

// A new empty folder named after tag.
std::string testTempDir(const std::string& tag);

// Removes a folder and everything in it, links themselves rather than what
// they point to, whatever the permissions of its folders.
void removeTestTree(const std::string& path);
