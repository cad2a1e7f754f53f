// Starting the USB keyboard: the key-map file goes to the driver only when it
// is exactly 1536 bytes long.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "core/settings.h"
#include "platform/host/input/keyboard_host.h"
#include "platform/host/system/root.h"
#include "support/harness.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// A key map whose every table holds the byte `fill`.
std::string keyMap(size_t size, char fill) { return std::string(size, fill); }

}  // namespace

TEST(KeyboardStart, KeyMapOfExactly1536BytesReachesTheDriver) {
  harness::TempDir tmp("varrow-kbd");
  std::string error;
  ASSERT_TRUE(hostOpenConsoleRoot(tmp.file("console"), &error)) << error;
  harness::writeFile(tmp.file("console/mass/good.map"), keyMap(1536, 'q'));
  harness::writeFile(tmp.file("console/mass/short.map"), keyMap(1535, 'r'));
  harness::writeFile(tmp.file("console/mass/long.map"), keyMap(1537, 's'));

  for (const char* refused : {"mass:/short.map", "mass:/long.map", "mass:/missing.map"}) {
    std::strcpy(settings().KBDMAP_FILE, refused);
    keyboardStart();
    EXPECT_EQ(std::memcmp(&hostKeyMap(), &defaultKeyMap(), sizeof(KeyMap)), 0) << refused;
  }

  std::strcpy(settings().KBDMAP_FILE, "mass:/good.map");
  keyboardStart();
  ASSERT_EQ(uiState().keyboardStarted, 1);
  EXPECT_EQ(hostKeyMap().normal[4], 'q');
  EXPECT_EQ(hostKeyMap().caps[200], 'q');
  EXPECT_EQ(hostKeyMap().special[40], 'q');
  EXPECT_EQ(hostKeyMap().alt[255], 'q');
}
