// SPDX-License-Identifier: MIT
// What a game is started as, chosen before its scene begins: the section
// practised, the difficulty its replay file is written with, the slot it
// plays back.
#pragma once

#include <optional>

#include "core/practice.h"

struct GameSetup {
  // The section of the game in progress; nullopt in an ordinary game. Kept
  // through Retry, so a retried practice starts the same section again.
  std::optional<PracticeSection> practiceSection;
  // The difficulty code written into replay files: the title sets 4 when a
  // game starts, a demo or replay sets it from its file. Nothing in play
  // reads it.
  int difficultyByte = 0;
  // The slot being played back (1-10), 0 on the title screen.
  int replaySlot = 0;
};

extern GameSetup gameSetup;

// Tests: no practice, no slot.
void resetGameSetupGlobals();
