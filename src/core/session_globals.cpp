// SPDX-License-Identifier: MIT
#include "core/session_globals.h"

#include "core/random.h"
#include "platform/globals_reset.h"

int gamePhase = 0;
int sessionFrame = 0;
int continuesUsed = 0;
int missCount = 0;
int shotCadence = 0;
int pausedMusic = 0;
DigitString scoreDigits(10);
int killMultiplier = 1;

Player* thePlayer = nullptr;
ObjectList* enemyList = nullptr;
ObjectList* enemyBulletList = nullptr;
ObjectList* shotList = nullptr;

void resetSessionGlobals() {
  gamePhase = 0;
  sessionFrame = 0;
  continuesUsed = 0;
  missCount = 0;
  shotCadence = 0;
  pausedMusic = 0;
  scoreDigits = DigitString(10);
  killMultiplier = 1;
  thePlayer = nullptr;
  enemyList = nullptr;
  enemyBulletList = nullptr;
  shotList = nullptr;
  seedRandom(0);
}

namespace {
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetSessionGlobals);
}  // namespace
