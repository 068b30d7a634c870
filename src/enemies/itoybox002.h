// SPDX-License-Identifier: MIT
// The blue toy box of the fungus waves: waits far above the playfield and
// leaves only at the bottom; opened, it lets out seven robots that spread
// into a row above it and sink while firing aimed bullets.
#pragma once

#include "enemies/enemy.h"

class IToyBox002 : public Enemy {
 public:
  // Heading straight down (angle 0.25); maxHp equals hp.
  IToyBox002(ObjectDrawer* initialDrawer, double initialX, double initialY, double initialRadius,
             double initialSpeed, double initialHp, int initialScoreValue, int initialBlueRobots,
             int initialColourBase);

  // Gone only once y reaches 500, so it may start above the top edge.
  bool isOutside() override;
  // Destroyed, it releases its robots at the end of the enemy list.
  bool onHit(DigitString* score, STGObject* other) override;
  void hashState(StateHasher& hasher) override;

  int blueRobots;  // non-zero: blue robots, else green
  int colourBase;  // the next robot's bullet colour; rises with each robot
};
