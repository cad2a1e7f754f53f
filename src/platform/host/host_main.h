#pragma once

// Parses the command line, opens the console root and the display, then runs
// the console program's entry with its start arguments.
int hostMain(int argc, char** argv, int (*consoleEntry)(int, char**));
