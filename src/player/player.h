// SPDX-License-Identifier: MIT
// Yurika, the character the player steers: movement from the buttons (or
// the replay byte), the barrier gauge spent on barrier, boost and bomb, what
// a hit does (absorbed, or a death with its respawn and the game-over
// countdown), and her drawing with the laser, gauge, aura and cut-in.
#pragma once

#include <array>

#include "core/object_drawer.h"
#include "core/stg_object.h"
#include "platform/types.h"
#include "player/shots.h"

class Player : public STGObject {
 public:
  Player();
  ~Player() override;

  // The start of every game.
  void resetForNewGame();
  // A continue was accepted: full gauge, two lives, and the player rises
  // into view as after any death.
  void resetForContinue();

  // Touching an enemy does it no harm.
  double power() override;
  void move() override;
  // Never asks to be removed.
  bool onHit(DigitString* score, STGObject* other) override;
  void draw() const override;
  // Count advances by 2 per play frame (by 1 during the game-over countdown).
  void tick() override;
  // The cut-in moves on with every picture.
  void shown() override;
  void hashState(StateHasher& hasher) override;

  // Hits are ignored while this is non-zero.
  int invulnTimer;
  bool controllable;
  bool respawning;
  // 30-frame countdown from the last death to the continue menu; 0 when idle.
  int gameOverTimer;
  int lives;
  // Barrier gauge, 0..500; every barrier press costs 100.
  double gauge;
  double slowSpeed;
  double normalSpeed;
  PLaser laser;
  // -1 moving left, 0 no horizontal input, +1 moving right.
  int direction;
  // Rows left / stay / right, three animation frames each.
  std::array<std::array<platform::ImageHandle, 3>, 3> sprites;
  // 0 none, 1 barrier, 2 boost.
  int barrierState;
  int barrierTimer;
  // The aura expanding after a bomb.
  int auraTimer;
  int respawnTimer;
  CutInDrawer cutIn;

 private:
  // Clears every enemy bullet, hurts every enemy by 20 and shrinks the
  // multiplier; the player is invulnerable for 240 frames.
  void bomb();
  void pressBarrier();
};
