// SPDX-License-Identifier: MIT
// The boss's bursting fairy: it never fires, but bursts into a ring of 24
// aimed bullets when shot down or when it reaches the edge of the playfield.
// Shot down it pays its score once, leaving the multiplier alone.
#pragma once

#include "enemies/enemy.h"

class IEnemy014 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the boss sets the fields.
  IEnemy014();
  // On a steady course with its hit points and score; the boss sets
  // the rest.
  using Enemy::Enemy;

  bool isOutside() override;
  bool onHit(DigitString* score, STGObject* other) override;
  void hashState(StateHasher& hasher) override;

  int colourIndex = 0;

 private:
  // Twelve directions aligned to the player, two speeds each, appended to
  // the enemy bullets.
  void burst();
  // The explosion and the crash sound, without a points popup.
  void explode();
};
