// SPDX-License-Identifier: MIT
// The state a game shares between the session, the game scene, the player,
// the enemies and the event screens.
#pragma once

#include "assets/digit_string.h"

class Player;
class ObjectList;

// Game phase codes: what the game scene runs this frame.
inline constexpr int PHASE_PLAY = 0;
inline constexpr int PHASE_DIALOGUE_FIRST = 10;
inline constexpr int PHASE_DIALOGUE_SECOND = 11;
inline constexpr int PHASE_DIALOGUE_FINAL = 46;
inline constexpr int PHASE_PAUSE = 100;
inline constexpr int PHASE_CONTINUE_MENU = 200;
inline constexpr int PHASE_CONTINUE_ACCEPTED = 201;
inline constexpr int PHASE_CLEAR = 1000;
inline constexpr int PHASE_NAME_ENTRY = 1001;
inline constexpr int PHASE_REPLAY_SAVE = 1002;
// A practised section is over: the replay-save question follows (in
// playback, the replay's end menu).
inline constexpr int PHASE_PRACTICE_OVER = 1003;
inline constexpr int PHASE_REPLAY_END = 2000;
inline constexpr int PHASE_REPLAY_PAUSE = 2001;
inline constexpr int PHASE_REPLAY_SLOTS = 2002;
inline constexpr int PHASE_ENDING = 5000;
inline constexpr int PHASE_STAFF_ROLL = 5001;

// The three stage dialogues' phases.
inline constexpr bool isDialoguePhase(int phase) {
  return phase == PHASE_DIALOGUE_FIRST || phase == PHASE_DIALOGUE_SECOND ||
         phase == PHASE_DIALOGUE_FINAL;
}

extern int gamePhase;
// Play frames since the game started; stands still outside play.
extern int sessionFrame;
extern int continuesUsed;
// Deaths in this game (the player adds to it).
extern int missCount;
// 0, 1 or 2: a volley leaves only when it is 0.
extern int shotCadence;
// Which music the pause stopped: 0 none, 1 the stage music, 3 the boss music.
extern int pausedMusic;

// The score, ten digits; every kill pays its points times the multiplier,
// which grows with every kill and shrinks at every bomb and death.
extern DigitString scoreDigits;
extern int killMultiplier;

// The running game's objects, published by the game scene while it runs.
extern Player* thePlayer;
extern ObjectList* enemyList;
extern ObjectList* enemyBulletList;
extern ObjectList* shotList;

// Tests: every global above back to program start and the random generator
// seeded with 0.
void resetSessionGlobals();
