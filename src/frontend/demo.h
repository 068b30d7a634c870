// SPDX-License-Identifier: MIT
// The demos the title screen plays when nobody touches the controls: four
// recorded games in the game folder, "data\demo1.rpy" to "data\demo4.rpy".
#pragma once

inline constexpr int kDemoCount = 4;

// Loads demo index + 1 (index 0-3) for playback: its input bytes and end
// marker into replayTape.replayBytes, its difficulty code into gameSetup.difficultyByte. A file
// that stops before its end marker ends where it stops. False, with both
// left as they were, when the file cannot be read or is not a replay file.
bool loadDemo(int index);
