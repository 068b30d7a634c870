// SPDX-License-Identifier: MIT
// A bullet that flies one straight course, then switches to a second at a
// fixed count. Each course keeps its own speed and acceleration, so the
// second starts from its own speed whatever the first did.
#pragma once

#include "core/stg_object.h"

class BulletAcc : public Bullet {
 public:
  BulletAcc() = default;
  // At (x, y) with count, points, speed, acceleration, angle and angular
  // speed 0: only the two courses move it.
  BulletAcc(ObjectDrawer* initialDrawer, double initialX, double initialY, double initialRadius,
            int initialSwitchCount, double speed0, double acceleration0, double angle0,
            double speed1, double acceleration1, double angle1);

  // Course 0 while count < switchCount, course 1 from then on.
  void move() override;
  void hashState(StateHasher& hasher) override;

  double phaseSpeed[2] = {0.0, 0.0};
  double phaseAcceleration[2] = {0.0, 0.0};
  double phaseAngle[2] = {0.0, 0.0};  // turns
  int switchCount = 0;
};
