// SPDX-License-Identifier: MIT
#include "enemies/bullet_acc.h"

#include <numbers>

#include "core/game_math.h"
#include "core/state_hash.h"

// Moves a bullet along one of two fixed headings, chosen afresh each frame by comparing count with
// switchCount. The base speed, acceleration, angle and angular speed stay 0, and move never reads
// them. Only the active course's speed grows, so course 1 starts at speed1 however long course 0
// ran.
BulletAcc::BulletAcc(ObjectDrawer* initialDrawer, double initialX, double initialY,
                     double initialRadius, int initialSwitchCount, double speed0,
                     double acceleration0, double angle0, double speed1, double acceleration1,
                     double angle1)
    : Bullet(initialX, initialY, initialRadius, 0.0, 0.0, 0.0, 0.0, 0, initialDrawer),
      phaseSpeed{speed0, speed1},
      phaseAcceleration{acceleration0, acceleration1},
      phaseAngle{angle0, angle1},
      switchCount(initialSwitchCount) {}

void BulletAcc::move() {
  // With switchCount 30, counts 0 to 29 fly course 0 and count 30 on flies course 1. A switchCount
  // of 0 or less skips course 0.
  const int i = count < switchCount ? 0 : 1;
  const double radians = 2.0 * std::numbers::pi * phaseAngle[i];
  const gmath::SinCos turn = gmath::sinCos(radians);
  x += turn.cos * phaseSpeed[i];
  y += turn.sin * phaseSpeed[i];
  phaseSpeed[i] += phaseAcceleration[i];
}

void BulletAcc::hashState(StateHasher& hasher) {
  Bullet::hashState(hasher);
  for (int i = 0; i < 2; ++i) {
    hasher.add(phaseSpeed[i]);
    hasher.add(phaseAcceleration[i]);
    hasher.add(phaseAngle[i]);
  }
  hasher.add(switchCount);
}
