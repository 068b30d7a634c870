// SPDX-License-Identifier: MIT
// The bat of the fourth toy box: glides to a corner of a square above the
// box, flies off along its angle and fires aimed rings, its timing shifted
// by firePhase.
#pragma once

#include "enemies/enemy.h"

class IEnemy008 : public Enemy {
 public:
  IEnemy008(int initialFirePhase, double initialStartX, double initialTargetX, double initialStartY,
            double initialTargetY, double initialRadius, double initialSpeed, double initialAngle,
            ObjectDrawer* initialDrawer, int initialColourIndex);

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  double startX;
  double targetX;
  double startY;
  double targetY;
  int fireInterval;
  int ringSize;
  int colourIndex;
  int firePhase;
};
