// SPDX-License-Identifier: MIT
// The state a game shares between the session, the game scene, the player,
// the enemies and the event screens, grouped by what it belongs to. Each
// group is one plain struct, reset with `= {}`; the session's counters and
// score are hashed field by field from the struct itself.
#pragma once

#include "assets/digit_string.h"
#include "core/game_phase.h"

class Player;
class ObjectList;
class StateHasher;

// Which music the pause stopped.
enum class PausedMusic : int { None = 0, Stage = 1, Boss = 3 };

// The counters and score of the game in progress: all of it the game's
// fingerprint, in this order.
struct SessionState {
  GamePhase gamePhase = GamePhase::Play;
  // Play frames since the game started; stands still outside play.
  int sessionFrame = 0;
  int continuesUsed = 0;
  // Deaths in this game (the player adds to it).
  int missCount = 0;
  // 0, 1 or 2: a volley leaves only when it is 0.
  int shotCadence = 0;
  PausedMusic pausedMusic = PausedMusic::None;
  // Every kill pays its points times the multiplier, which grows with every
  // kill and shrinks at every bomb and death.
  int killMultiplier = 1;
  // The score, ten digits.
  DigitString scoreDigits{10};
};

extern SessionState sessionState;

// Feeds every field of the session's state into the fingerprint.
void hashSessionState(StateHasher& hasher);

// The running game's objects, published by the game scene while it runs.
struct InPlay {
  Player* thePlayer = nullptr;
  ObjectList* enemyList = nullptr;
  ObjectList* enemyBulletList = nullptr;
  ObjectList* shotList = nullptr;
};

extern InPlay inPlay;

// Tests: every group above back to program start, no phase asked for and
// the random generator seeded with 0.
void resetSessionGlobals();
