// SPDX-License-Identifier: MIT
// The rose gunner of the third toy box: spreads around the box, then sinks,
// turning its gun toward the player by at most maxTurn per shot.
#pragma once

#include "enemies/enemy.h"

class IEnemy006 : public Enemy {
 public:
  IEnemy006(double initialStartX, double initialTargetX, double initialStartY,
            double initialTargetY, double initialRadius, double initialBulletSpeed,
            double initialAim, double initialMaxTurn, ObjectDrawer* initialDrawer,
            int initialRedRoses);

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  double startX;
  double startY;
  double targetX;
  double targetY;
  // Turns, never wrapped.
  double aim;
  double bulletSpeed;
  double maxTurn;  // turns per shot
  int fireInterval;
  // Non-zero: red roses, else blue.
  int redRoses;
};
