// SPDX-License-Identifier: MIT
// The bear of the second half: drops in, throws two three-knife fans from
// either side of itself across its aim, renewing the aim every
// burstsPerAim volleys, and rises away after 330 frames.
#pragma once

#include "enemies/enemy.h"

class IEnemy007 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the stage sets the fields.
  IEnemy007();
  // On a steady course with its hit points and score; the stage sets
  // the rest.
  using Enemy::Enemy;

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  int fireInterval = 1;
  int burstsPerAim = 1;
  double bulletSpeed = 0.0;
  // Radians; first taken at frame 31.
  double aim = 0.0;
};
