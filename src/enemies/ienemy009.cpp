// SPDX-License-Identifier: MIT
#include "enemies/ienemy009.h"

#include <numbers>

#include "core/game_math.h"
#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

IEnemy009::IEnemy009() { angle = 0.25; }

// Computed afresh every frame: nothing accumulates along the orbit.
void IEnemy009::move() {
  const double a = 2.0 * std::numbers::pi * (count * orbitRate + orbitPhase);
  const gmath::SinCos turn = gmath::sinCos(a);
  x = orbitCentreX + orbitRadius * turn.cos;
  y = orbitCentreY + speed * count + orbitRadius * turn.sin;
}

bool IEnemy009::isOutside() { return y > 500.0; }

void IEnemy009::act(ObjectList* enemyBullets) {
  if (!onBeat(count, fireInterval)) return;
  // The first star leaves straight outward from the orbit centre.
  const double outward = count * orbitRate + orbitPhase;
  for (int i = 0; i < 4; ++i) {
    fireBullet(enemyBullets, newStarDrawer(), x, y, 6.0, 2.5, outward + 0.25 * i);
  }
}

void IEnemy009::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(orbitCentreX);
  hasher.add(orbitCentreY);
  hasher.add(orbitRadius);
  hasher.add(fireInterval);
  hasher.add(orbitPhase);
  hasher.add(orbitRate);
}
