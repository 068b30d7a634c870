// SPDX-License-Identifier: MIT
#include "enemies/ienemy008.h"

#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

// firePhase comes first in the parameters. fireInterval 20 and ringSize 15 are fixed, and targetY
// is taken without the robots' top-edge clamp.
IEnemy008::IEnemy008(int initialFirePhase, double initialStartX, double initialTargetX,
                     double initialStartY, double initialTargetY, double initialRadius,
                     double initialSpeed, double initialAngle, ObjectDrawer* initialDrawer,
                     int initialColourIndex)
    : Enemy(initialDrawer, initialStartX, initialStartY, initialRadius, initialSpeed, initialAngle,
            50.0, 200),
      startX(initialStartX),
      targetX(initialTargetX),
      startY(initialStartY),
      targetY(initialTargetY),
      fireInterval(20),
      ringSize(15),
      colourIndex(initialColourIndex),
      firePhase(initialFirePhase) {}

void IEnemy008::move() {
  if (count <= 20) {
    glide(*this, count, startX, startY, targetX, targetY);
  } else {
    Enemy::move();
  }
}

void IEnemy008::act(ObjectList* enemyBullets) {
  // No rings fly during the glide. firePhase + 21 shifts the beat, so bats built with different
  // phases fire on different frames of the same rhythm.
  if (count <= 20 || !onBeat(count, fireInterval, firePhase + 21)) return;
  // Each ring takes one aim at the moment it fires.
  const double aim = aimAtPlayerTurns(x, y);
  for (int i = 0; i < ringSize; ++i) {
    // 15 bullets are spaced 1/15 turn (24 degrees) apart, one straight at the player. The cast
    // matters: plain integer i / ringSize would be 0 for every i.
    fireBullet(enemyBullets, newColorBulletDrawer("nano", colourIndex % 7), x, y, 4.0, 1.5,
               aim + static_cast<double>(i) / ringSize);
  }
  colourIndex += 1;
}

void IEnemy008::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(startX);
  hasher.add(targetX);
  hasher.add(startY);
  hasher.add(targetY);
  hasher.add(fireInterval);
  hasher.add(ringSize);
  hasher.add(colourIndex);
  hasher.add(firePhase);
}
