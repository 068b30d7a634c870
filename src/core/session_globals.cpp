// SPDX-License-Identifier: MIT
#include "core/session_globals.h"

#include "core/random.h"
#include "core/state_hash.h"
#include "platform/globals_reset.h"

SessionState sessionState;
InPlay inPlay;

void hashSessionState(StateHasher& hasher) { hasher.addFields(sessionState); }

void resetSessionGlobals() {
  sessionState = {};
  inPlay = {};
  // Drops any pending phase request, so the first step after a reset keeps the phase; seeding with
  // 0 matches a new game.
  takePhaseRequest();
  seedRandom(0);
}

namespace {
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetSessionGlobals);
}  // namespace
