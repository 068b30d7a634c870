// SPDX-License-Identifier: MIT
// The bear of the ring row: drops in fast, fires rings of 24 knives that
// alternate between a fixed start and one turned toward the player, and
// rises away after 330 frames.
#pragma once

#include "enemies/enemy.h"

class IEnemy011 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the stage sets the fields.
  IEnemy011();
  // On a steady course with its hit points and score; the stage sets
  // the rest.
  using Enemy::Enemy;

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  double bulletSpeed = 0.0;
  int fireInterval = 1;
};
