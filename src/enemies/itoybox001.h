// SPDX-License-Identifier: MIT
// The red toy box: drifts down without firing; opened, it lets out seven
// robots that spread into a row above it and dive at the player.
#pragma once

#include "enemies/enemy.h"

class IToyBox001 : public Enemy {
 public:
  // Heading straight down (angle 0.25); maxHp equals hp.
  IToyBox001(ObjectDrawer* initialDrawer, double initialX, double initialY, double initialRadius,
             double initialSpeed, double initialHp, int initialScoreValue, int initialBlueRobots,
             int initialColourBase);

  // Destroyed, it releases its robots at the end of the enemy list.
  bool onHit(DigitString* score, STGObject* other) override;
  void hashState(StateHasher& hasher) override;

  int blueRobots;  // non-zero: blue robots, else green
  int colourBase;  // the first robot's bullet colour
};
