// Temporary body until the browser loop lands.
#include "browser/browser.h"

char lastBrowseDir[kBrowsePathSize] = "";

int browseFiles(char*, int) { return -1; }
