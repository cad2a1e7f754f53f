// The test script: reading every command, refusing bad lines, and the timing
// rules of the runner (a press seen by exactly one poll, keys one per read).
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "platform/clock.h"
#include "platform/fileio.h"
#include "platform/keyboard.h"
#include "platform/host/input/keyboard_host.h"
#include "platform/host/backend/backend.h"
#include "platform/host/backend/headless/headless_backend.h"
#include "platform/host/backend/script/script.h"
#include "platform/host/backend/script/script_backend.h"

namespace {

ScriptCommand parseOne(const std::string& line) {
  std::optional<ScriptCommand> cmd;
  std::string error;
  EXPECT_TRUE(parseScriptLine(line, 1, &cmd, &error)) << line << ": " << error;
  EXPECT_TRUE(cmd.has_value()) << line;
  return cmd.value_or(ScriptCommand{});
}

TEST(ScriptParse, EveryCommand) {
  ScriptCommand c = parseOne("wait 1500");
  EXPECT_EQ(c.op, ScriptOp::Wait);
  EXPECT_EQ(c.ms, 1500u);

  c = parseOne("  press Cross+circle   # confirm");
  EXPECT_EQ(c.op, ScriptOp::Press);
  // Buttons join with '+', names ignore case ("circle"), and the bits are OR-ed together: 0x4000 |
  // 0x2000.
  EXPECT_EQ(c.buttons, 0x4000 | 0x2000);

  c = parseOne("hold Down 400");
  EXPECT_EQ(c.op, ScriptOp::Hold);
  EXPECT_EQ(c.buttons, 0x0040);
  EXPECT_EQ(c.ms, 400u);

  // The order is side, x, y, then milliseconds; x and y must fit in 0 to 255.
  c = parseOne("stick right 255 0 100");
  EXPECT_EQ(c.op, ScriptOp::Stick);
  EXPECT_TRUE(c.rightStick);
  EXPECT_EQ(c.x, 255);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.ms, 100u);

  c = parseOne("key Enter");
  EXPECT_EQ(c.op, ScriptOp::Key);
  // Named keys become the bytes a read returns: Enter is one byte, arrows, F keys and Escape are
  // 0x1B followed by a code, Ctrl+C is 3, and a single character is itself, '#' included.
  EXPECT_EQ(namedKeyBytes(c.key), std::vector<uint8_t>{10});
  EXPECT_EQ(namedKeyBytes(parseOne("key Up").key), (std::vector<uint8_t>{0x1B, 44}));
  EXPECT_EQ(namedKeyBytes(parseOne("key F12").key), (std::vector<uint8_t>{0x1B, 12}));
  EXPECT_EQ(namedKeyBytes(parseOne("key Escape").key), (std::vector<uint8_t>{0x1B, 27}));
  EXPECT_EQ(namedKeyBytes(parseOne("key Backspace").key), std::vector<uint8_t>{7});
  EXPECT_EQ(namedKeyBytes(parseOne("key Ctrl+C").key), std::vector<uint8_t>{3});
  EXPECT_EQ(namedKeyBytes(parseOne("key #").key), std::vector<uint8_t>{'#'});
  EXPECT_EQ(namedKeyBytes(parseOne("key x").key), std::vector<uint8_t>{'x'});

  // Unquoted text runs to the end of the line minus a trailing comment. The quoted form keeps '#'
  // and understands \" and \n, the unquoted form also takes \t and \\, and a '#' that starts the
  // text is kept.
  c = parseOne("type hello world  # greeting");
  EXPECT_EQ(c.op, ScriptOp::Type);
  EXPECT_EQ(c.text, "hello world");
  EXPECT_EQ(parseOne(R"(type "a \"b\" # c\n")").text, "a \"b\" # c\n");
  EXPECT_EQ(parseOne(R"(type x\ty\\)").text, "x\ty\\");
  EXPECT_EQ(parseOne("type #1").text, "#1");

  // The path runs to the end of the line, so the space inside it is kept.
  c = parseOne("snapshot out/first shot");
  EXPECT_EQ(c.op, ScriptOp::Snapshot);
  EXPECT_EQ(c.text, "out/first shot");

  EXPECT_EQ(parseOne("disc /tmp/game.iso").text, "/tmp/game.iso");
  // "none" is kept as literal text; giving it a meaning is up to whoever runs the command.
  EXPECT_EQ(parseOne("disc none").text, "none");
  EXPECT_EQ(parseOne("quit").op, ScriptOp::Quit);

  c = parseOne("keydown Right");
  EXPECT_EQ(c.op, ScriptOp::KeyDown);
  EXPECT_EQ(namedKeyBytes(c.key), (std::vector<uint8_t>{0x1B, 41}));
  c = parseOne("drop cards/my card.ps2  # a card");
  EXPECT_EQ(c.op, ScriptOp::Drop);
  EXPECT_EQ(c.text, "cards/my card.ps2");
}

TEST(ScriptParse, BlankAndCommentLinesAreSkipped) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(parseScript("# start\n\n   \nwait 10\r\n  # more\nquit", &cmds, &error)) << error;
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].line, 4);
  EXPECT_EQ(cmds[1].line, 6);
}

TEST(ScriptParse, BadLinesAreRefusedWithTheirNumber) {
  // One line per kind of fault: unknown word, missing, extra, negative or suffixed numbers,
  // unknown buttons or keys, a dangling '+', a stick value of 256, an unclosed quote, an unknown
  // escape, an argument to quit, and a capitalised command.
  const char* bad[] = {
      "jump 3",          "wait",           "wait -5",        "wait 10ms",     "wait 1 2",
      "press",           "press Kick",     "press Cross+",   "hold Cross",    "hold Cross x",
      "stick up 1 2 3",  "stick left 256 0 10", "stick left 1 2", "key",      "key Hyper",
      "key F13",         "key Ctrl+",      "key a b",        "type",          "type \"open",
      "type bad\\q",     "snapshot",       "disc",           "quit now",      "Wait 10",
      "keydown",         "keydown Hyper",  "drop",
  };
  for (const char* line : bad) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(parseScript(std::string("wait 1\n") + line + "\n", &cmds, &error)) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << " -> " << error;
  }
}

class ScriptRunning : public ::testing::Test {
 protected:
  // Removes the script backend so that later tests do not poll a finished script.
  void TearDown() override { hostInstallBackend(nullptr); }
  // Runs the script on a fresh headless backend; its end is recorded.
  void start(const std::string& text) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript(text, &cmds, &error)) << error;
    // The script backend wraps a headless one; its end callback stores the run's status in
    // `ended`.
    auto backend = std::make_unique<ScriptBackend>(std::make_unique<HeadlessBackend>(), std::move(cmds),
                                                   [this](int status) { ended = status; });
    // The runner pointer is taken before ownership moves to the host, and it stays valid while
    // that backend is installed.
    runner = &backend->runner();
    hostInstallBackend(std::move(backend));
  }
  // One read of pad port 0 as the pad library does it.
  uint16_t poll() { return hostBackend().pollPad(0).buttons; }
  ScriptRunner* runner = nullptr;
  // -1 means the run has not ended; the tests expect 0 for a normal end and 2 for a timeout.
  int ended = -1;
};

TEST_F(ScriptRunning, PressIsSeenByExactlyOnePoll) {
  // Each press shows in exactly one poll and the next poll sees nothing; the poll after the last
  // press ends the run with 0.
  start("press Cross\npress Cross+Circle\n");
  EXPECT_EQ(poll(), 0x4000);
  EXPECT_EQ(poll(), 0);
  EXPECT_EQ(poll(), 0x6000);
  EXPECT_EQ(ended, -1);
  EXPECT_EQ(poll(), 0);
  EXPECT_EQ(ended, 0);  // used up
}

TEST_F(ScriptRunning, HoldLastsItsTimeWhateverThePolls) {
  // A hold is timed by the clock, not by polls: still down at 99 ms, up at 100 ms. The wait then
  // counts from the release, so the run ends at 150 ms.
  start("hold Down 100\nwait 50\n");
  EXPECT_EQ(poll(), 0x0040);
  EXPECT_EQ(poll(), 0x0040);
  platformWaitMicros(99000);
  EXPECT_EQ(poll(), 0x0040);
  platformWaitMicros(1000);
  EXPECT_EQ(poll(), 0);
  platformWaitMicros(49000);
  EXPECT_EQ(ended, -1);
  platformWaitMicros(1000);
  EXPECT_EQ(ended, 0);
}

TEST_F(ScriptRunning, StickCentresAfterItsTime) {
  // tick starts the stick command. After 20 ms the left stick is no longer set and y is back at
  // the centre value 128.
  start("stick left 0 255 20\nwait 1000\n");
  runner->tick();
  EXPECT_TRUE(runner->pad().leftSet);
  EXPECT_EQ(runner->pad().lx, 0);
  EXPECT_EQ(runner->pad().ly, 255);
  platformWaitMicros(20000);
  EXPECT_FALSE(runner->pad().leftSet);
  EXPECT_EQ(runner->pad().ly, 128);
}

TEST_F(ScriptRunning, KeysGoOutOneByteARead) {
  // "Up" gives two bytes; a -1 read then marks the key as seen before the text starts. After the
  // last text byte, one more -1 read moves on to quit.
  start("key Up\ntype ab\nquit\n");
  runner->tick();
  EXPECT_EQ(runner->keyboardByte(), 0x1B);
  EXPECT_EQ(runner->keyboardByte(), 44);
  EXPECT_EQ(runner->keyboardByte(), -1);  // the key has been seen; the text starts
  EXPECT_EQ(runner->keyboardByte(), 'a');
  EXPECT_EQ(runner->keyboardByte(), 'b');
  EXPECT_EQ(ended, -1);
  EXPECT_EQ(runner->keyboardByte(), -1);
  EXPECT_EQ(ended, 0);  // quit
}

TEST_F(ScriptRunning, AKeyIsTranslatedWithTheMapInForceWhenItIsRead) {
  // The script's first key starts before the program has loaded its key map.
  start("key Enter\n");
  runner->tick();
  // The driver starts after the key is queued, and the map it loads sends Enter to 13; getting 13
  // instead of 10 shows the key is translated when it is read.
  ASSERT_EQ(hostKeyboardDriverStart(), 0);
  int fd = fioOpen("usbkbd:dev", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);
  // SETKEYMAP takes three 256-byte tables one after another: normal, shift, caps.
  uint8_t tables[768];
  std::memcpy(tables, defaultKeyMap().normal, 256);
  std::memcpy(tables + 256, defaultKeyMap().shift, 256);
  std::memcpy(tables + 512, defaultKeyMap().caps, 256);
  auto enter = parseKeyName("Enter");
  ASSERT_TRUE(enter);
  tables[enter->usage] = 13;  // this map's Enter gives CR
  ASSERT_EQ(fioIoctl(fd, KBD_IOCTL_SETKEYMAP, tables), 0);
  fioClose(fd);
  EXPECT_EQ(runner->keyboardByte(), 13);
}

TEST_F(ScriptRunning, InputNothingReadsEndsTheRunAfterTenSeconds) {
  // For each kind of input, a run whose input nobody reads ends with status 2 once ten seconds
  // pass: not yet at 9.99 s, but by 10.01 s.
  for (const char* text : {"press Cross\n", "key Enter\n", "type abc\n"}) {
    ended = -1;
    start(text);
    runner->tick();
    platformWaitMicros(9'990'000);
    EXPECT_EQ(ended, -1) << text;
    platformWaitMicros(20'000);
    EXPECT_EQ(ended, 2) << text;
  }
}

TEST_F(ScriptRunning, EachReadGivesTheProgramTenSecondsMore) {
  // Each read resets the limit, so 18 s in total with a read every 9 s never ends the run.
  start("type ab\n");
  runner->tick();
  platformWaitMicros(9'000'000);
  EXPECT_EQ(runner->keyboardByte(), 'a');
  platformWaitMicros(9'000'000);
  EXPECT_EQ(runner->keyboardByte(), 'b');
  EXPECT_EQ(ended, -1);
}

TEST_F(ScriptRunning, WaitCompletesWithVirtualTime) {
  // The wait runs on virtual time: 3599 NTSC vblanks do not finish 60000 ms and the 3600th does,
  // which makes each vblank count as one sixtieth of a second.
  start("wait 60000\nquit\n");
  runner->tick();
  for (int frame = 0; frame < 3599 && ended < 0; ++frame) {
    hostBackend().waitVblank(GS_MODE_NTSC);
    runner->tick();
  }
  EXPECT_EQ(ended, -1);
  hostBackend().waitVblank(GS_MODE_NTSC);
  runner->tick();
  EXPECT_EQ(ended, 0);
}

}  // namespace
