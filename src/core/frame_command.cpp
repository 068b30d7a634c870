// SPDX-License-Identifier: MIT
#include "core/frame_command.h"

#include "core/input.h"
#include "platform/globals_reset.h"

FrameCommand frameCommand;

// In a dialogue only newly pressed shot and barrier count. In play the buttons count while held,
// except the barrier, which sets its bit only on the frame it goes down.
std::uint8_t replayByteOfButtons(int buttons, int buttonsBefore, ReplayByteMeaning meaning) {
  const auto bit = [](bool set, std::uint8_t value) { return set ? value : std::uint8_t{0}; };
  const auto pressed = [&](int button) {
    return (buttons & button) != 0 && (buttonsBefore & button) == 0;
  };
  if (meaning == ReplayByteMeaning::Dialogue) {
    return static_cast<std::uint8_t>(bit(pressed(BTN_SHOT), REPLAY_SHOT) |
                                     bit(pressed(BTN_BARRIER), REPLAY_BARRIER));
  }
  const auto held = [buttons](int button) { return (buttons & button) != 0; };
  return static_cast<std::uint8_t>(
      bit(held(BTN_UP), REPLAY_UP) | bit(held(BTN_DOWN), REPLAY_DOWN) |
      bit(held(BTN_LEFT), REPLAY_LEFT) | bit(held(BTN_RIGHT), REPLAY_RIGHT) |
      bit(held(BTN_SHOT), REPLAY_SHOT) | bit(pressed(BTN_BARRIER), REPLAY_BARRIER) |
      bit(held(BTN_SLOW), REPLAY_SLOW));
}

void takeFrameButtons() {
  frameCommand.buttons = buttonsNow();
  frameCommand.buttonsBefore = buttonsPrev();
}

// Playback returns before writing replayByteOut, so only live play sets the byte kept for
// recording.
void decideReplayByte(ReplayByteMeaning meaning) {
  if (playingBack()) {
    frameCommand.replayByte = replayTape.replayByteIn;
    return;
  }
  replayTape.replayByteOut =
      replayByteOfButtons(frameCommand.buttons, frameCommand.buttonsBefore, meaning);
  frameCommand.replayByte = replayTape.replayByteOut;
}

void makeFrameCommand(ReplayByteMeaning meaning) {
  // The buttons must be taken first, because decideReplayByte builds the live byte from them.
  takeFrameButtons();
  decideReplayByte(meaning);
}

void resetFrameCommandGlobals() { frameCommand = FrameCommand{}; }

namespace {
// Keeping the result makes the registration run during static initialisation, so each globals
// reset also clears the frame command.
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetFrameCommandGlobals);
}  // namespace
