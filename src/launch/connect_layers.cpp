/*
 * Points the core layer's notice, file-read and network-config hooks at their implementations.
 */
#include "launch/connect_layers.h"

#include "config/ipconfig.h"
#include "core/hooks.h"
#include "fs/whole_file_read.h"
#include "ui/screen.h"

void connectLayers() {
  coreHooks.notice = statusShow;
  coreHooks.readFile = loadFileToMemory;
  coreHooks.loadNetConfig = loadIpConfig;
}
