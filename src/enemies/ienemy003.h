// SPDX-License-Identifier: MIT
// The robot of the red toy box: glides to its place in the row above the
// box, then dives at where the player was, dropping waiting aimed bullets.
#pragma once

#include "enemies/enemy.h"

class IEnemy003 : public Enemy {
 public:
  // A target above the top edge is moved down to y 0.
  IEnemy003(double initialStartX, double initialTargetX, double initialStartY,
            double initialTargetY, double initialRadius, double initialSpeed,
            ObjectDrawer* initialDrawer, int initialColourIndex);

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  double startX;
  double startY;
  double targetX;
  double targetY;
  // Radians: the dive toward the player, taken at frame 21.
  double heading = 0.0;
  int fireInterval;
  int colourIndex;
};
