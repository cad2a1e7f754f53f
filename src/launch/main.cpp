// The desktop program's entry: the host platform starts, then the console program.
#include "launch/entry.h"
#include "platform/host/system/host_main.h"

int main(int argc, char** argv) { return hostMain(argc, argv, consoleMain); }
