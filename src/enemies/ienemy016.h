// SPDX-License-Identifier: MIT
// The boss's wave fairy: every 4 frames two mirrored sine-wave bullets at
// the player, crossing where the player stood.
#pragma once

#include "enemies/enemy.h"

class IEnemy016 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the boss sets the fields.
  IEnemy016();
  // On a steady course with its hit points and score; the boss sets
  // the rest.
  using Enemy::Enemy;

  void act(ObjectList* enemyBullets) override;
};
