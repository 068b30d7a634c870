// SPDX-License-Identifier: MIT
// The fairy that lays resting crosses: each cross waits 60 frames and then
// bursts into its four arms, every cross turned spinStep further.
#pragma once

#include "enemies/enemy.h"

class IEnemy012 : public Enemy {
 public:
  // Aims at the player and draws its colour from the game's random
  // generator at once.
  IEnemy012(int initialFireInterval, ObjectDrawer* initialDrawer, double initialX, double initialY,
            double initialRadius, double initialSpeed, double initialSpinStep);

  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  int fireInterval;
  double spinStep;   // turns
  double spinAngle;  // turns
  int colourIndex;
};
