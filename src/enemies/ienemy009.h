// SPDX-License-Identifier: MIT
// The tea set: circles a centre that sinks speed pixels per frame, throwing
// four stars outward and sideways from the orbit.
#pragma once

#include "enemies/enemy.h"

class IEnemy009 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the stage sets the fields.
  IEnemy009();
  // On a steady course with its hit points and score; the stage sets
  // the rest.
  using Enemy::Enemy;

  void move() override;
  // Only the bottom edge: the orbit may swing out at the sides and top.
  bool isOutside() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  double orbitCentreX = 0.0;
  double orbitCentreY = 0.0;
  double orbitRadius = 0.0;
  int fireInterval = 1;
  double orbitPhase = 0.0;  // turns
  double orbitRate = 0.0;   // turns per frame
};
