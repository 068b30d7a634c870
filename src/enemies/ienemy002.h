// SPDX-License-Identifier: MIT
// The stuffed bear: drops in, hovers throwing five-knife fans at where the
// player was at the last aim, and rises away after 330 frames.
#pragma once

#include "enemies/enemy.h"

class IEnemy002 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the stage sets the fields.
  IEnemy002();
  // On a steady course with its hit points and score; the stage sets
  // the rest.
  using Enemy::Enemy;

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  // Turns; renewed every 40 frames from frame 30 on.
  double aim = 0.0;
};
