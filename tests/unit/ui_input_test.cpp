// Input: auto-repeat, analog sticks and the keyboard standing in for the pad.
#include <gtest/gtest.h>

#include <vector>

#include "core/settings.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// The times (ms) at which a button held from t = 0 counts as pressed, polling every ms.
std::vector<uint64_t> pressTimes(uint64_t until) {
  PadPort port;
  std::vector<uint64_t> times;
  // Polls once per millisecond from 0 through until inclusive, so each recorded time is the first
  // poll at which padPortStep reports the down bit as newly pressed or repeated.
  for (uint64_t t = 0; t <= until; ++t) {
    padPortStep(port, PAD_DOWN, t);
    if (port.pressed & PAD_DOWN) times.push_back(t);
  }
  return times;
}

}  // namespace

TEST(AutoRepeat, FirstAfter400ThenEvery83For20ThenEvery40) {
  std::vector<uint64_t> times = pressTimes(3000);
  // With 3000 ms the list runs 401 + 20 × 84 = 2081 for index 21, then about 22 more 41 ms steps,
  // so 25 entries leave several of the faster gaps to check.
  ASSERT_GE(times.size(), 25u);
  EXPECT_EQ(times[0], 0u);
  EXPECT_EQ(times[1], 401u) << "the clock has to pass the repeat time";
  // Each gap is one more than the 83 in the test name, as the first repeat is 401 and not 400: the
  // clock has to pass the interval, not just reach it.
  for (size_t i = 2; i <= 21; ++i) EXPECT_EQ(times[i] - times[i - 1], 84u) << i;
  for (size_t i = 22; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 41u) << i;
}

TEST(AutoRepeat, AChangedHeldWordRestartsTheDelay) {
  PadPort port;
  padPortStep(port, PAD_DOWN, 0);
  padPortStep(port, PAD_DOWN, 500);
  EXPECT_EQ(port.pressed, PAD_DOWN) << "repeating";
  // Adding cross changes the held word, so only the newly held bit is reported and the repeat
  // delay is counted again from 510.
  padPortStep(port, PAD_DOWN | PAD_CROSS, 510);
  EXPECT_EQ(port.pressed, PAD_CROSS) << "only the new button is new";
  padPortStep(port, PAD_DOWN | PAD_CROSS, 900);
  EXPECT_EQ(port.pressed, 0u) << "400 ms from the change have not passed";
  // 911 is 401 ms after the change at 510, and once repeating, every held bit is reported
  // together.
  padPortStep(port, PAD_DOWN | PAD_CROSS, 911);
  EXPECT_EQ(port.pressed, PAD_DOWN | PAD_CROSS) << "every held button repeats";
  // Releasing all buttons clears both the held word and the pressed word in one step.
  padPortStep(port, 0, 920);
  EXPECT_EQ(port.pressed, 0u);
  EXPECT_EQ(port.held, 0u);
}

TEST(Sticks, FirstDirectionPastTheDeadZoneWithItsMagnitude) {
  struct Case {
    uint8_t rh, rv, lh, lv;
    uint32_t bit;
    int magnitude;
  } cases[] = {
      {128, 128, 128, 128, 0, 0},
      {255, 128, 128, 128, PAD_RSTICK_RIGHT, 64},
      {64, 128, 128, 128, PAD_RSTICK_LEFT, 0},
      {128, 0, 128, 128, PAD_RSTICK_UP, 64},
      {128, 200, 128, 128, PAD_RSTICK_DOWN, 9},
      {128, 128, 191, 128, PAD_LSTICK_RIGHT, 0},
      {128, 128, 30, 128, PAD_LSTICK_LEFT, 34},
      {128, 128, 128, 10, PAD_LSTICK_UP, 54},
      {128, 128, 128, 255, PAD_LSTICK_DOWN, 64},
      {65, 190, 255, 0, PAD_LSTICK_RIGHT, 64},
      {0, 255, 255, 255, PAD_RSTICK_LEFT, 64},
  };
  for (const Case& c : cases) {
    // Starts at -1 so a call that never writes the magnitude cannot match an expected value; the
    // magnitude is only checked when some direction is expected.
    int magnitude = -1;
    // The last two rows deflect more than one stick at once, so they fix which direction is
    // reported when several qualify.
    EXPECT_EQ(stickDirection(c.rh, c.rv, c.lh, c.lv, &magnitude), c.bit);
    if (c.bit) EXPECT_EQ(magnitude, c.magnitude);
  }
}

TEST(KeyToPad, KeyTableWithAndWithoutSwappedKeys) {
  struct Case {
    int key;
    uint32_t plain;
    uint32_t swapped;
  } cases[] = {
      {'\n', PAD_CIRCLE, PAD_CROSS},       {' ', PAD_CROSS, PAD_CIRCLE},
      {'m', PAD_CROSS, PAD_CROSS},         {256 + 40, PAD_CROSS, PAD_CROSS},
      {'k', PAD_CIRCLE, PAD_CIRCLE},       {256 + 37, PAD_CIRCLE, PAD_CIRCLE},
      {'i', PAD_TRIANGLE, PAD_TRIANGLE},   {256 + 27, PAD_TRIANGLE, PAD_TRIANGLE},
      {256 + 36, PAD_TRIANGLE, PAD_TRIANGLE},
      {'j', PAD_SQUARE, PAD_SQUARE},       {256 + 39, PAD_SQUARE, PAD_SQUARE},
      {'w', PAD_UP, PAD_UP},               {256 + 44, PAD_UP, PAD_UP},
      {'z', PAD_DOWN, PAD_DOWN},           {256 + 43, PAD_DOWN, PAD_DOWN},
      {'a', PAD_LEFT, PAD_LEFT},           {256 + 42, PAD_LEFT, PAD_LEFT},
      {'s', PAD_RIGHT, PAD_RIGHT},         {256 + 41, PAD_RIGHT, PAD_RIGHT},
      {'1', PAD_L1, PAD_L1},               {256 + 1, PAD_L1, PAD_L1},
      {'2', PAD_L2, PAD_L2},               {256 + 2, PAD_L2, PAD_L2},
      {'3', PAD_L3, PAD_L3},               {256 + 3, PAD_L3, PAD_L3},
      {'0', PAD_R1, PAD_R1},               {256 + 12, PAD_R1, PAD_R1},
      {'9', PAD_R2, PAD_R2},               {256 + 11, PAD_R2, PAD_R2},
      {'8', PAD_R3, PAD_R3},               {256 + 10, PAD_R3, PAD_R3},
      {256 + 35, PAD_SELECT, PAD_SELECT},  {256 + 38, PAD_START, PAD_START},
      {'x', 0, 0},                         {'M', 0, 0},
      {256 + 4, 0, 0},                     {-23, 0, 0},
  };
  // Swapping only exchanges circle and cross on Enter and space; every other key maps the same
  // either way, and unknown keys, upper case, an unmapped special code and a negative code give 0.
  for (int swap : {0, 1}) {
    uiState().swapKeys = swap;
    for (const Case& c : cases) EXPECT_EQ(keyButton(c.key), swap ? c.swapped : c.plain) << c.key << " swap " << swap;
  }
  // uiState() keeps this value after the test, so it is put back to unswapped for the tests that
  // follow.
  uiState().swapKeys = 0;
}
