// SPDX-License-Identifier: MIT
// The bat: flies down, bends toward one side from turnStart on until it
// flies level, and fires lines of five aimed bullets of rising speed.
#pragma once

#include "enemies/enemy.h"

class IEnemy004 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the stage sets the fields.
  IEnemy004();
  // On a steady course with its hit points and score; the stage sets
  // the rest.
  using Enemy::Enemy;

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  int turnStart = 0;
  int fireInterval = 1;
  int colourIndex = 0;
};
