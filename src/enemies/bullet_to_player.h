// SPDX-License-Identifier: MIT
// A round bullet that waits, then heads for the player: it takes its aim in
// the frame after its wait is over and flies straight from then on. Its
// angle holds the heading in radians, not turns.
#pragma once

#include "core/stg_object.h"

class BulletToPlayer : public Bullet {
 public:
  BulletToPlayer() = default;
  // At (x, y) with heading 0 (to the right); count and points 0.
  BulletToPlayer(ObjectDrawer* initialDrawer, double initialX, double initialY,
                 double initialRadius, double initialSpeed, double initialAcceleration,
                 int initialWaitFrames);

  // Still while count < waitFrames; from count waitFrames on it moves along
  // its heading, which is turned at the player at count waitFrames + 1.
  void move() override;
  void hashState(StateHasher& hasher) override;

  int waitFrames = 0;
};
