// The console program's entry: start-up, then the launcher loop (never returns).
#pragma once

int consoleMain(int argc, char** argv);
