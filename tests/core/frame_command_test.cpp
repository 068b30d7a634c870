// SPDX-License-Identifier: MIT
// The frame command: the replay byte live play makes of the buttons, by
// what its bits mean in play and in a stage dialogue, and where the byte
// comes from in live play and in playback.
#include "core/frame_command.h"

#include <gtest/gtest.h>

#include "core/input.h"
#include "support/headless_fixture.h"

namespace {

class FrameCommandTest : public qmtest::HeadlessTest {};

TEST_F(FrameCommandTest, TheReplayByteOfTheButtonsInPlayAndInADialogue) {
  struct Case {
    const char* what;
    int now;
    int before;
    int play;      // the byte in play
    int dialogue;  // the byte in a stage dialogue
  };
  const Case cases[] = {
      {"nothing", 0, 0, 0x00, 0x00},
      {"up held", BTN_UP, BTN_UP, 0x01, 0x00},
      {"down pressed", BTN_DOWN, 0, 0x02, 0x00},
      {"left and right held", BTN_LEFT | BTN_RIGHT, 0, 0x0C, 0x00},
      {"shot pressed", BTN_SHOT, 0, 0x10, 0x10},
      {"shot held", BTN_SHOT, BTN_SHOT, 0x10, 0x00},
      {"barrier pressed", BTN_BARRIER, 0, 0x20, 0x20},
      {"barrier held", BTN_BARRIER, BTN_BARRIER, 0x00, 0x00},
      {"slow held", BTN_SLOW, BTN_SLOW, 0x80, 0x00},
      {"shot and slow: the laser", BTN_SHOT | BTN_SLOW, 0, 0x90, 0x10},
      {"everything the byte holds", 0x013F, 0, 0xBF, 0x30},
      // Keys the step never reads leave no trace, and bit 0x40 is never set.
      {"start, C, A, Q, J, K and space",
       BTN_START | BTN_C | BTN_A | BTN_Q | BTN_J | BTN_K | BTN_SPACE, 0, 0x00, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(replayByteOfButtons(c.now, c.before, ReplayByteMeaning::Play), c.play);
    EXPECT_EQ(replayByteOfButtons(c.now, c.before, ReplayByteMeaning::Dialogue), c.dialogue);
  }
}

TEST_F(FrameCommandTest, LivePlayMakesTheByteAndKeepsItForTheRecordingPlaybackReadsTheReplay) {
  holdKeys({KEY_LEFT, KEY_Z});
  readInput();
  makeFrameCommand(ReplayByteMeaning::Play);
  EXPECT_EQ(frameCommand.replayByte, REPLAY_LEFT | REPLAY_SHOT);
  EXPECT_EQ(replayTape.replayByteOut, REPLAY_LEFT | REPLAY_SHOT) << "what live play records";
  EXPECT_TRUE(frameCommand.pressed(BTN_SHOT));
  EXPECT_FALSE(playingBack());

  for (const ReplayMode mode : {ReplayMode::Slot, ReplayMode::Demo}) {
    SCOPED_TRACE(static_cast<int>(mode));
    replayTape.replayMode = mode;
    replayTape.replayByteOut = 0;
    replayTape.replayByteIn = REPLAY_DOWN | REPLAY_BARRIER;
    makeFrameCommand(ReplayByteMeaning::Play);
    EXPECT_TRUE(playingBack());
    EXPECT_EQ(frameCommand.replayByte, REPLAY_DOWN | REPLAY_BARRIER) << "the replay, not the keys";
    EXPECT_EQ(replayTape.replayByteOut, 0) << "playback records nothing";
    EXPECT_TRUE(frameCommand.held(BTN_LEFT)) << "the viewer's keys still reach the menus";
  }
}

}  // namespace
