// SPDX-License-Identifier: MIT
// The boss's star fairy: every 20 frames a star to either side, thrown back
// 165 degrees from its heading and carried along by its own flight.
#pragma once

#include <array>

#include "enemies/enemy.h"

class IEnemy015 : public Enemy {
 public:
  IEnemy015(double initialX, double initialY, double initialRadius, double initialSpeed,
            double initialAngle);

  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  std::array<double, 2> sideSpeed;
  std::array<double, 2> sideAngle;  // turns
};
