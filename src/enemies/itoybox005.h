// SPDX-License-Identifier: MIT
// The teapot waves' toy box: waits far above the playfield and leaves only
// at the bottom; opened, it lets out five fungi that fly up to a row at
// y 50 and charge at the player, and it pays its score a second time,
// unmultiplied.
#pragma once

#include "enemies/enemy.h"

class IToyBox005 : public Enemy {
 public:
  // Heading straight down (angle 0.25); maxHp equals hp.
  IToyBox005(ObjectDrawer* initialDrawer, double initialX, double initialY, double initialRadius,
             double initialSpeed, double initialHp, int initialScoreValue, int initialGreenFungi);

  // Gone only once y reaches 500, so it may start above the top edge.
  bool isOutside() override;
  // Destroyed, it releases its fungi at the end of the enemy list and adds
  // scoreValue once more.
  bool onHit(DigitString* score, STGObject* other) override;
  void hashState(StateHasher& hasher) override;

  int greenFungi;  // non-zero: green fungi, else red
};
