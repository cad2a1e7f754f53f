// Starting the USB keyboard and handing its driver the key map.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/modules.h"
#include "core/settings.h"
#include "fs/whole_file_read.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/keyboard.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// Six tables of 256 bytes indexed by USB usage code: plain, Shift, Caps Lock,
// special code, Ctrl, Alt.
constexpr int kMapTable = 256;
constexpr size_t kKeyMapSize = 6 * kMapTable;

void sendKeyMap(int fd, uint8_t* map) {
  fioIoctl(fd, KBD_IOCTL_SETKEYMAP, map);                      // plain, Shift, Caps Lock
  fioIoctl(fd, KBD_IOCTL_SETSPECIALMAP, map + 3 * kMapTable);
  fioIoctl(fd, KBD_IOCTL_SETCTRLMAP, map + 4 * kMapTable);
  fioIoctl(fd, KBD_IOCTL_SETALTMAP, map + 5 * kMapTable);
}

}  // namespace

void keyboardStart() {
  dbgPrintf("Entering startKbd()\r");
  if (!settings().USBKBD_USED) return;
  loadUsbKbdDriver();
  if (kbdInit() < 0) return;
  uiState().keyboardStarted = 1;

  if (!settings().KBDMAP_FILE[0]) return;
  int fd = fioOpen("usbkbd:dev", FIO_O_RDONLY);
  if (fd < 0) return;
  dbgPrintf("kbd_fd=%d; Loading Kbd map file \"%s\"\r\n", fd, settings().KBDMAP_FILE);
  std::vector<uint8_t> map = loadFileToMemory(settings().KBDMAP_FILE);
  if (!map.empty()) {
    if (map.size() == kKeyMapSize) sendKeyMap(fd, map.data());
    dbgPrintf("Freeing buffer after setting Kbd maps\r");
  }
  fioClose(fd);
}
