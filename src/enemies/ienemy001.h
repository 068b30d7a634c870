// SPDX-License-Identifier: MIT
// The fungus: flies straight, fires a fixed three-way fan and its mirror
// every fireInterval frames from its first frame on, and is kept while it
// still waits above the playfield to come in.
#pragma once

#include "enemies/enemy.h"

class IEnemy001 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the stage sets the fields.
  IEnemy001();
  // On a steady course with its hit points and score; the stage sets
  // the rest.
  using Enemy::Enemy;

  bool isOutside() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  double bulletSpeed = 0.0;
  double fanAngle = 0.0;  // turns
  int fireInterval = 1;
  int colourIndex = 0;
  // Set once the fungus has been inside the playfield; until then it never
  // counts as gone.
  bool entered = false;
};
