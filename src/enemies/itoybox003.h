// SPDX-License-Identifier: MIT
// The rose toy box: opened, it lets out five gunners that spread on the
// upper half of a circle around it and sink, turning their rose guns toward
// the player.
#pragma once

#include "enemies/enemy.h"

class IToyBox003 : public Enemy {
 public:
  // Heading straight down (angle 0.25); maxHp equals hp.
  IToyBox003(ObjectDrawer* initialDrawer, double initialX, double initialY, double initialRadius,
             double initialSpeed, double initialHp, int initialScoreValue, int initialRedRoses);

  // Destroyed, it releases its gunners at the end of the enemy list.
  bool onHit(DigitString* score, STGObject* other) override;
  void hashState(StateHasher& hasher) override;

  int redRoses;  // non-zero: green gunners with red roses, else violet with blue
};
