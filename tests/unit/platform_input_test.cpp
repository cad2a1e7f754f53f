// The pad library and the USB keyboard as the host serves them: states, the
// mode table, active-low buttons from the script's pad, the keyboard device
// with its key-map control calls.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/fileio.h"
#include "platform/host/backend/backend.h"
#include "platform/host/backend/headless/headless_backend.h"
#include "platform/host/input/keyboard_host.h"
#include "platform/host/system/modules.h"
#include "platform/host/input/pad_host.h"
#include "platform/host/backend/script/script.h"
#include "platform/host/backend/script/script_backend.h"
#include "platform/host/system/setup.h"
#include "platform/iop.h"
#include "platform/keyboard.h"
#include "platform/pad.h"

namespace {

// Each test starts with a headless backend and the pads set up; startScript replaces it with a
// script backend wrapping a headless one, and a parse error fails the test with its message.
class HostInput : public ::testing::Test {
 protected:
  void SetUp() override {
    hostInstallBackend(std::make_unique<HeadlessBackend>());
    hostSetupPads();
  }
  void startScript(const std::string& text) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript(text, &cmds, &error)) << error;
    hostInstallBackend(
        std::make_unique<ScriptBackend>(std::make_unique<HeadlessBackend>(), std::move(cmds), [](int) {}));
  }
};

// Before PADMAN is loaded, padInit and padPortOpen return 0; after loading they return 1, and port
// 2 and slot 1 are still refused.
TEST_F(HostInput, PadsNeedTheirDriver) {
  EXPECT_EQ(padInit(0), 0);
  EXPECT_EQ(padPortOpen(0, 0, nullptr), 0);
  ASSERT_GE(iopLoadModule("rom0:SIO2MAN", 0, nullptr), 0);
  ASSERT_GE(iopLoadModule("rom0:PADMAN", 0, nullptr), 0);
  EXPECT_EQ(padInit(0), 1);
  EXPECT_EQ(padPortOpen(0, 0, nullptr), 1);
  EXPECT_EQ(padPortOpen(2, 0, nullptr), 0);
  EXPECT_EQ(padPortOpen(0, 1, nullptr), 0);
}

TEST_F(HostInput, ScriptPadIsAConnectedDualShockWithActiveLowButtons) {
  ASSERT_GE(iopLoadModule("rom0:PADMAN", 0, nullptr), 0);
  ASSERT_EQ(padPortOpen(0, 0, nullptr), 1);
  ASSERT_EQ(padPortOpen(1, 0, nullptr), 1);
  // Before a script runs, the pad on port 0 reports as disconnected.
  EXPECT_EQ(padGetState(0, 0), PAD_STATE_DISCONN);  // no script, no controller

  startScript("press Cross\nstick left 0 255 100\nwait 1000\n");
  EXPECT_EQ(padGetState(0, 0), PAD_STATE_STABLE);
  EXPECT_EQ(padGetState(1, 0), PAD_STATE_DISCONN);
  // Index -1 returns the number of modes in the table, 2, and index 1 the DualShock type; port 1
  // has no modes.
  EXPECT_EQ(padInfoMode(0, 0, PAD_MODETABLE, -1), 2);
  EXPECT_EQ(padInfoMode(0, 0, PAD_MODETABLE, 1), PAD_TYPE_DUALSHOCK);
  EXPECT_EQ(padInfoMode(1, 0, PAD_MODETABLE, -1), 0);
  ASSERT_EQ(padSetMainMode(0, 0, PAD_MMODE_DUALSHOCK, PAD_MMODE_LOCK), 1);

  PadButtonStatus st;
  ASSERT_EQ(padRead(0, 0, &st), 1);
  // The buttons are active-low: the pressed button clears bit 0x4000 and every other bit stays
  // set.
  EXPECT_EQ(st.btns, uint16_t(~0x4000));
  EXPECT_EQ(st.ljoy_v, 128);
  ASSERT_EQ(padRead(0, 0, &st), 1);
  // On the next read the press has ended, so every bit is set again.
  EXPECT_EQ(st.btns, 0xFFFF);
  ASSERT_EQ(padRead(0, 0, &st), 1);  // the stick command has started
  EXPECT_EQ(st.ljoy_h, 0);
  EXPECT_EQ(st.ljoy_v, 255);
  // The stick values 0 and 255 come from the script, and the right stick stays centred at 128.
  EXPECT_EQ(st.rjoy_h, 128);
  // Port 1 has no controller, so its read returns 0.
  EXPECT_EQ(padRead(1, 0, &st), 0);

  // In digital mode the sticks stay centred.
  ASSERT_EQ(padSetMainMode(0, 0, PAD_MMODE_DIGITAL, PAD_MMODE_UNLOCK), 1);
  ASSERT_EQ(padRead(0, 0, &st), 1);
  EXPECT_EQ(st.ljoy_v, 128);
  EXPECT_EQ(st.mode, 0x41);
}

TEST_F(HostInput, KeyboardDeviceComesWithItsDriverAndTakesKeyMaps) {
  // kbdInit fails until the keyboard module has run.
  EXPECT_LT(kbdInit(), 0);
  std::string image = moduleImageFor("PS2KBD");
  ASSERT_GE(iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr), 0);
  ASSERT_EQ(kbdInit(), 0);
  char c = 0;
  EXPECT_EQ(kbdRead(&c), 0);

  hostKeyboardKeyDown(4, KeyMods{});  // 'a'
  // With the first modifier flag set, the same key code 4 gives 'A'.
  hostKeyboardKeyDown(4, KeyMods{true, false, false, false});
  // Code 82 arrives as two bytes, 0x1B and then 44.
  hostKeyboardKeyDown(82, KeyMods{});  // Up
  std::vector<int> got;
  while (kbdRead(&c)) got.push_back(static_cast<unsigned char>(c));
  EXPECT_EQ(got, (std::vector<int>{'a', 'A', 0x1B, 44}));

  // A key map swaps 'a' for 'q' and Up for code 99.
  int fd = fioOpen("usbkbd:dev", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);
  // The normal, shift and caps tables, 256 bytes each, make up the 768-byte key map; they start
  // from the defaults and only key 4 is changed.
  std::vector<uint8_t> keys(768);
  std::memcpy(keys.data(), defaultKeyMap().normal, 256);
  std::memcpy(keys.data() + 256, defaultKeyMap().shift, 256);
  std::memcpy(keys.data() + 512, defaultKeyMap().caps, 256);
  keys[4] = 'q';
  std::vector<uint8_t> special(defaultKeyMap().special, defaultKeyMap().special + 256);
  special[82] = 99;
  EXPECT_EQ(fioIoctl(fd, KBD_IOCTL_SETKEYMAP, keys.data()), 0);
  EXPECT_EQ(fioIoctl(fd, KBD_IOCTL_SETSPECIALMAP, special.data()), 0);
  // An unknown control code is refused.
  EXPECT_LT(fioIoctl(fd, 99, keys.data()), 0);
  fioClose(fd);
  hostKeyboardKeyDown(4, KeyMods{});
  hostKeyboardKeyDown(82, KeyMods{});
  got.clear();
  while (kbdRead(&c)) got.push_back(static_cast<unsigned char>(c));
  // Key 4 now gives 'q', and Up gives 0x1B followed by 99, so the special map sets the byte that
  // follows 0x1B.
  EXPECT_EQ(got, (std::vector<int>{'q', 0x1B, 99}));

  // An IOP reset takes the device away.
  iopReset();
  hostKeyboardKeyDown(4, KeyMods{});
  // After the reset a key press no longer reaches kbdRead.
  EXPECT_EQ(kbdRead(&c), 0);
}

TEST_F(HostInput, ScriptKeysComeThroughTheKeyboardLibrary) {
  std::string image = moduleImageFor("PS2KBD");
  ASSERT_GE(iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr), 0);
  ASSERT_EQ(kbdInit(), 0);
  // The C++ literal "hi\\n" hands the script the text hi\n, which comes out as a newline; Ctrl+a
  // comes out as 1.
  startScript("type hi\\n\nkey Ctrl+a\n");
  std::vector<int> got;
  char c = 0;
  // Ten polls give the script time to run; a poll with nothing pending adds nothing, so only the
  // four produced characters are collected.
  for (int i = 0; i < 10; ++i) {
    if (kbdRead(&c)) got.push_back(static_cast<unsigned char>(c));
  }
  EXPECT_EQ(got, (std::vector<int>{'h', 'i', '\n', 1}));
}

}  // namespace
