// SPDX-License-Identifier: MIT
// The replay tape of a game: where its frames come from, the bytes it
// records or plays back, and the cursor on them.
#pragma once

#include <cstdint>
#include <vector>

// Where a game's frames come from.
enum class ReplayMode : int {
  Live = 0,  // live play, recorded
  Slot = 1,  // a saved replay played back
  Demo = 2,  // a demo on the title
};

struct ReplayTape {
  ReplayMode replayMode = ReplayMode::Live;
  // Live play: the frame's byte, recorded at the end of the frame's step.
  std::uint8_t replayByteOut = 0;
  // Playback: the byte read for the frame.
  std::uint8_t replayByteIn = 0;
  // The recording, or the replay played back (with its end marker).
  std::vector<std::uint8_t> replayBytes;
  // The next byte playback reads; the bytes live play has kept.
  int replayCursor = 0;
};

extern ReplayTape replayTape;

// True while the game's frames come from replayBytes (a slot or a demo).
inline bool playingBack() { return replayTape.replayMode != ReplayMode::Live; }
