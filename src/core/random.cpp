// SPDX-License-Identifier: MIT
#include "core/random.h"

#include <cassert>

namespace {
std::uint32_t state = 0;
int drawLocks = 0;
}  // namespace

int rand15() {
  // Debug builds only: without assertions, a draw under the lock still advances the state.
  assert(drawLocks == 0 && "the playfield drawing must not use the random generator");
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

void seedRandom(std::uint32_t seed) { state = seed; }

std::uint32_t randomState() { return state; }

// A counter, not a flag, so nested locks stay held until every one is destroyed.
RandomDrawLock::RandomDrawLock() { ++drawLocks; }
RandomDrawLock::~RandomDrawLock() { --drawLocks; }
bool randomLockedForDrawing() { return drawLocks > 0; }
