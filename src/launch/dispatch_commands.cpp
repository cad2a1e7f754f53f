// The internal commands the launcher's slots and the browser's command folder
// name: each opens one of the program's own tools or acts at once.
#include <cstdio>
#include <strings.h>

#include "browser/browser.h"
#include "browser/browser_shared.h"
#include "config/config_file.h"
#include "config/config_state.h"
#include "config/lang_file.h"
#include "config/locations.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/net_args.h"
#include "core/settings.h"
#include "editor/editor.h"
#include "hdd/hdd_manager.h"
#include "launch/config_commands.h"
#include "launch/dispatch.h"
#include "launch/dispatch_internal.h"
#include "launch/info_screens.h"
#include "launch/launcher_loop.h"
#include "menus/config_menu.h"
#include "platform/kernel.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"
#include "viewer/viewer.h"

namespace {

// The commands of the table, in the order they are compared.
constexpr int kTableCommands[] = {
    CMD_FileBrowser, CMD_PS2Browser, CMD_PS2Net,    CMD_PS2PowerOff,  CMD_HddManager,
    CMD_TextEditor,  CMD_JpgViewer,  CMD_Configure, CMD_Load_CNFprev, CMD_Load_CNFnext,
    CMD_Set_CNF_Path, CMD_Load_CNF,  CMD_ShowFont,  CMD_Debug_Info,   CMD_About_VRW,
};

// The delay, in milliseconds, passed to the launcher's power-off probe after shutdown is
// requested.
constexpr int kPowerOffProbeMs = 250;

void runFileBrowser() {
  useNormalSkin();
  // The browser starts with no remembered folder and an empty message line. Only a pick (result 1)
  // is launched, through the full dispatcher.
  browserShared().lastBrowseDir[0] = '\0';
  coreState().launcherMessage[0] = '\0';
  char chosen[kPathSize] = "";
  if (browseFiles(chosen, 0) == 1) launchPath(chosen);
}

void powerOff() {
  statusShow(lang(31));
  coreState().launcherMessage[0] = '\0';
  loadPowerService();
  shutdownConsole();
  // After the shutdown request, the probe is armed and powerOff returns to its caller.
  launcherArmPowerOffProbe(kPowerOffProbeMs);
}

void configure() {
  // With a GUI skin configured, the normal skin, the language and the font are loaded before the
  // menu opens.
  if (settings().GUI_SKIN_FILE[0]) {
    useNormalSkin();
    loadLanguage();
    fontLoad(settings().FONT_FILE);
  }
  configMenu(coreState().launcherMessage, configState().cnfFileName);
}

}  // namespace

void startNetworkServers() {
  loadNetworkServers();
  // Every call copies the network status text into the message line, whatever loadNetworkServers
  // did.
  snprintf(coreState().launcherMessage, sizeof coreState().launcherMessage, "%s", coreState().netStatusText);
  if (settings().GUI_SKIN_FILE[0]) {
    // With a GUI skin configured, the launcher's skin (choice 1) is loaded back after the servers
    // start.
    uiState().skinChoice = 1;
    imageLoad(0, nullptr, 0);
  }
}

void useNormalSkin() {
  // Without a GUI skin file there is nothing to switch, so no image is reloaded.
  if (!settings().GUI_SKIN_FILE[0]) return;
  uiState().skinChoice = 0;
  imageLoad(0, nullptr, 0);
}

int internalCommandOf(const char* path) {
  // Each command's configured string is compared without case, in kTableCommands order. The first
  // match wins, so two commands with the same string resolve to the earlier one.
  for (int cmd : kTableCommands) {
    if (strcasecmp(path, commandString(&settings(), cmd)) == 0) return cmd;
  }
  return -1;
}

void runInternalCommand(int cmd) {
  switch (cmd) {
    case CMD_FileBrowser: runFileBrowser(); break;
    // No break follows this case: if kernelExit returned, control would fall into the PS2Net case.
    case CMD_PS2Browser: kernelExit(0);
    case CMD_PS2Net:
      coreState().launcherMessage[0] = '\0';
      startNetworkServers();
      break;
    case CMD_PS2PowerOff: powerOff(); break;
    // The tools switch to the normal skin first; the configuration and CNF commands and the font
    // sheet do not call useNormalSkin here.
    case CMD_HddManager: useNormalSkin(); hddManager(); break;
    case CMD_TextEditor: useNormalSkin(); textEditor(); break;
    case CMD_JpgViewer: useNormalSkin(); jpgViewer(); break;
    case CMD_Configure: configure(); break;
    case CMD_Load_CNFprev: prevConfig(); break;
    case CMD_Load_CNFnext: nextConfig(); break;
    case CMD_Set_CNF_Path: setCnfPath(); break;
    case CMD_Load_CNF: reloadConfig(); break;
    case CMD_ShowFont: showFontSheet(); break;
    case CMD_Debug_Info: useNormalSkin(); showDebugInfo(); break;
    case CMD_About_VRW: useNormalSkin(); showAbout(); break;
    // Numbers outside the table do nothing.
    default: break;
  }
}
