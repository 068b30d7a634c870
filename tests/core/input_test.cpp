// SPDX-License-Identifier: MIT
#include "core/input.h"

#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace {

class InputTest : public qmtest::HeadlessTest {};

// Each default binding of set 0 is tried twice, once by its key alone and once by its pad 0 mask
// alone, and either way exactly that one bit must be in buttonsNow[0].
TEST_F(InputTest, EveryDefaultKeyAndPadButtonSetsItsBit) {
  struct Case {
    int key;
    int padMask;
    int bit;
  };
  // Fourteen rows, one per button, and no two pad masks are alike, so a wrong mapping shows up as
  // a different bit rather than a missing one.
  const Case cases[] = {
      {KEY_UP, 0x0008, BTN_UP},        {KEY_DOWN, 0x0001, BTN_DOWN},
      {KEY_LEFT, 0x0002, BTN_LEFT},    {KEY_RIGHT, 0x0004, BTN_RIGHT},
      {KEY_Z, 0x0010, BTN_SHOT},       {KEY_X, 0x0020, BTN_BARRIER},
      {KEY_C, 0x0040, BTN_C},          {KEY_A, 0x0080, BTN_A},
      {KEY_LSHIFT, 0x0100, BTN_SLOW},  {KEY_Q, 0x0200, BTN_Q},
      {KEY_ESCAPE, 0x1000, BTN_START}, {KEY_J, 0x0400, BTN_J},
      {KEY_K, 0x0800, BTN_K},          {KEY_SPACE, 0x2000, BTN_SPACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    holdKeys({c.key});
    readInput();
    EXPECT_EQ(inputState.buttonsNow[0], c.bit);
    // The key is released before the pad half, so only the pad can produce the bit.
    holdKeys({});
    headless->setPad(0, c.padMask);
    readInput();
    EXPECT_EQ(inputState.buttonsNow[0], c.bit);
    // Clearing pad 0 keeps this mask from leaking into the next row.
    headless->setPad(0, 0);
  }
}

// Set 1 drives slot 1: the numpad keys and pad 1 give the same six bits as set 0's movement, shot
// and barrier.
TEST_F(InputTest, SetOneIsTheKeypadAndTheSecondPadForMovementAndTwoButtons) {
  struct Case {
    int key;
    int padMask;
    int bit;
  };
  const Case cases[] = {
      {KEY_NUMPAD8, 0x0008, BTN_UP},   {KEY_NUMPAD2, 0x0001, BTN_DOWN},
      {KEY_NUMPAD4, 0x0002, BTN_LEFT}, {KEY_NUMPAD6, 0x0004, BTN_RIGHT},
      {KEY_NUMPAD1, 0x0010, BTN_SHOT}, {KEY_NUMPAD3, 0x0020, BTN_BARRIER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    holdKeys({c.key});
    // Pad 1 is cleared so that the keypad key alone must produce the bit.
    headless->setPad(1, 0);
    readInput();
    EXPECT_EQ(inputState.buttonsNow[1], c.bit);
    EXPECT_EQ(inputState.buttonsNow[0], 0) << "the game never moves by the keypad";
    holdKeys({});
    headless->setPad(1, c.padMask);
    readInput();
    EXPECT_EQ(inputState.buttonsNow[1], c.bit);
  }
  // Escape plus every pad 1 bit above the low six (0xFFFF with 0x003F cleared): none of them is
  // bound in set 1, so slot 1 stays at zero.
  holdKeys({KEY_ESCAPE});
  headless->setPad(1, 0xFFFF & ~0x003F);
  readInput();
  EXPECT_EQ(inputState.buttonsNow[1], 0) << "set 1 binds only its first six buttons";
}

// buttonPressed reports an edge and buttonsNow a level: with Z held over 0, 1, 1, 0, 1 a press is
// seen only at frames 1 and 4, where the previous readInput had it up.
TEST_F(InputTest, APressIsOnlyTheFirstFrameOfAHold) {
  const int sequence[] = {0, 1, 1, 0, 1};
  const bool pressed[] = {false, true, false, false, true};
  for (std::size_t frame = 0; frame < std::size(sequence); ++frame) {
    headless->setKey(KEY_Z, sequence[frame] != 0);
    readInput();
    EXPECT_EQ(buttonPressed(0, BTN_SHOT), pressed[frame]) << frame;
    EXPECT_EQ((buttonsNow() & BTN_SHOT) != 0, sequence[frame] != 0) << frame;
  }
}

// Key and pad for the same button combine into one bit, and opposite directions are kept together
// rather than cancelled.
TEST_F(InputTest, KeyAndPadTogetherAndBothDirectionsAtOnce) {
  holdKeys({KEY_Z, KEY_LEFT, KEY_RIGHT});
  headless->setPad(0, 0x0010);
  readInput();
  EXPECT_EQ(buttonsNow(), BTN_SHOT | BTN_LEFT | BTN_RIGHT);
  holdKeys({});
  headless->setPad(0, 0x0010);
  readInput();
  EXPECT_EQ(buttonsNow(), BTN_SHOT) << "the pad alone keeps the shot held";
  // The shot was already held at the previous readInput, so the pad keeping it down is not a new
  // press.
  EXPECT_FALSE(buttonPressed(0, BTN_SHOT));
  // A mask that mixes the held shot with the idle up bit is not reported as a press either.
  EXPECT_TRUE(buttonPressed(0, BTN_SHOT | BTN_UP) == false);
  // The raw key tables are kept for two frames: Z was down one readInput ago and is up now.
  EXPECT_EQ(inputState.keysPrev[KEY_Z], 1);
  EXPECT_EQ(inputState.keysNow[KEY_Z], 0);
}

// Copies the startup bindings, rebinds one slot, then checks that resetKeyBindings restores every
// key code, pad mask and pad index of both sets.
TEST_F(InputTest, BindingsComeBackToTheirDefaults) {
  const KeyBindings defaults = inputState.keyBindings;
  EXPECT_EQ(defaults.sets[0].keyCode[10], KEY_ESCAPE);
  EXPECT_EQ(defaults.sets[0].pad[10].padMask, 0x1000);
  EXPECT_EQ(defaults.sets[1].pad[13].padIndex, 1);
  EXPECT_EQ(defaults.sets[1].pad[13].padMask, 0);
  // Slot 4 of set 0 is the shot (Z in the first test's order), now bound to pad 0 mask 0x0080,
  // which already drives A, so that one pad bit sets both buttons.
  inputState.keyBindings.sets[0].pad[4] = PadBinding{0x0080, 0};
  headless->setPad(0, 0x0080);
  readInput();
  EXPECT_EQ(buttonsNow(), BTN_SHOT | BTN_A);
  resetKeyBindings();
  for (std::size_t set = 0; set < 2; ++set) {
    for (std::size_t k = 0; k < kButtonCount; ++k) {
      EXPECT_EQ(inputState.keyBindings.sets[set].keyCode[k], defaults.sets[set].keyCode[k]);
      EXPECT_EQ(inputState.keyBindings.sets[set].pad[k].padMask, defaults.sets[set].pad[k].padMask);
      EXPECT_EQ(inputState.keyBindings.sets[set].pad[k].padIndex,
                defaults.sets[set].pad[k].padIndex);
    }
  }
}

}  // namespace
