// SPDX-License-Identifier: MIT
// The bat toy box: opened, it lets out four bats that spread to the corners
// of a square above it and fly off together, firing aimed rings.
#pragma once

#include "enemies/enemy.h"

class IToyBox004 : public Enemy {
 public:
  // Heading straight down (angle 0.25); maxHp equals hp.
  IToyBox004(ObjectDrawer* initialDrawer, double initialX, double initialY, double initialRadius,
             double initialSpeed, double initialHp, int initialScoreValue,
             double initialChildAngle);

  // Destroyed, it releases its bats at the end of the enemy list.
  bool onHit(DigitString* score, STGObject* other) override;
  void hashState(StateHasher& hasher) override;

  double childAngle;  // turns: where the bats fly after their glide
};
