// SPDX-License-Identifier: MIT
// The fungus of the fifth toy box: glides up to a row, then charges at where
// the player was, firing aimed bullets in changing colours. After the glide
// its angle holds the charge heading in radians.
#pragma once

#include "enemies/enemy.h"

class IEnemy010 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the toy box sets the fields.
  IEnemy010();
  // On a steady course with its hit points and score; the toy box sets
  // the rest.
  using Enemy::Enemy;

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  int fireInterval = 1;
  double bulletSpeed = 0.0;
  double startX = 0.0;
  double targetX = 0.0;
  double startY = 0.0;
  double targetY = 0.0;
  int colourIndex = 0;
};
