// SPDX-License-Identifier: MIT
// The robot of the blue toy box: glides into a row above the box, then sinks
// firing one aimed bullet every fireInterval frames in changing colours.
#pragma once

#include "enemies/enemy.h"

class IEnemy005 : public Enemy {
 public:
  // A target above the top edge is moved down to y 0; the colour starts at
  // colourSeed mod 7.
  IEnemy005(double initialStartX, double initialTargetX, double initialStartY,
            double initialTargetY, double initialRadius, double initialSpeed, double initialAngle,
            double initialBulletSpeed, ObjectDrawer* initialDrawer, int colourSeed);

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  int fireInterval;
  double bulletSpeed;
  double targetX;
  double startX;
  double targetY;
  double startY;
  int colourIndex;
};
