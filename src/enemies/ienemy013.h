// SPDX-License-Identifier: MIT
// The boss's speeding fairy: fires once, at frame 80, seven layers of aimed
// three-bullet fans.
#pragma once

#include "enemies/enemy.h"

class IEnemy013 : public Enemy {
 public:
  IEnemy013(double initialX, double initialY, double initialRadius, double initialAngle);

  void act(ObjectList* enemyBullets) override;
};
