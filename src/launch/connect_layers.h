// Connects the lower layers' hooks to the layers above them: the notice to the
// screen's status row, module files to the whole-file read, the network
// address file to its reader. The program's entry calls it first; a test
// program calls it once before its tests.
#pragma once

void connectLayers();
