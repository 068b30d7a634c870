// SPDX-License-Identifier: MIT
// What one frame of a game reads from the player, made once before the
// frame's step. Everything in the step reads it and nothing else of the
// input: the player's move and barrier, the session's shots, the stage
// dialogues and the game's menus. Live play makes its replay byte from the
// buttons and records exactly that byte; playback takes it from the replay.
#pragma once

#include <cstdint>

#include "core/replay_tape.h"

// What the bits of a replay byte mean: in play the buttons held (and the
// barrier pressed); in a stage dialogue the turn and the skip pressed.
enum class ReplayByteMeaning { Play, Dialogue };

struct FrameCommand {
  // The player's buttons (input set 0) in this frame and the last: the
  // menus read them, and while a replay plays so do the viewer's keys.
  int buttons = 0;
  int buttonsBefore = 0;
  // The frame's replay byte: all the step reads of the player.
  std::uint8_t replayByte = 0;

  bool has(std::uint8_t replayBit) const { return (replayByte & replayBit) != 0; }
  // Any button of `mask` held.
  bool held(int mask) const { return (buttons & mask) != 0; }
  // A button of `mask` held now and none of them in the last frame.
  bool pressed(int mask) const { return (buttons & mask) != 0 && (buttonsBefore & mask) == 0; }
  // Any one button of `mask` newly down, whatever the others did.
  bool anyPressed(int mask) const { return (buttons & ~buttonsBefore & mask) != 0; }
};

extern FrameCommand frameCommand;

// The replay byte live play makes from the buttons of a frame.
std::uint8_t replayByteOfButtons(int buttons, int buttonsBefore, ReplayByteMeaning meaning);

// The first half of a frame's command: the buttons, from the input (again
// after the input is read once more in the middle of a frame).
void takeFrameButtons();
// The second half, once the frame knows what it runs: the replay byte, in
// live play made from the buttons and kept in replayTape.replayByteOut for recording,
// in playback the byte read into replayTape.replayByteIn.
void decideReplayByte(ReplayByteMeaning meaning);
// Both halves at once, for a frame that reads its replay byte first.
void makeFrameCommand(ReplayByteMeaning meaning);

// Tests: no command.
void resetFrameCommandGlobals();
