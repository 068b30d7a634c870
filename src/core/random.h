// SPDX-License-Identifier: MIT
// The one random generator of a game: a 32-bit linear congruential generator
// seeded with 0 at the start of every game, so a recorded game replays the
// same. Stage scripts, enemies and the boss all draw from it.
#pragma once

#include <cstdint>

// state = state * 214013 + 2531011 (mod 2^32); returns (state >> 16) & 0x7FFF,
// a value from 0 to 32767.
int rand15();
void seedRandom(std::uint32_t seed);
std::uint32_t randomState();

// Drawing must never draw a number: a frame drawn twice or skipped would
// change the game. The playfield drawing holds this lock, and debug builds
// assert that no number is drawn while it is held.
class RandomDrawLock {
 public:
  RandomDrawLock();
  ~RandomDrawLock();
  RandomDrawLock(const RandomDrawLock&) = delete;
  RandomDrawLock& operator=(const RandomDrawLock&) = delete;
};
bool randomLockedForDrawing();
