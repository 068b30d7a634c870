// SPDX-License-Identifier: MIT
#include "enemies/ienemy004.h"

#include <numbers>

#include "core/game_math.h"
#include "core/state_hash.h"
#include "enemies/bullet_to_player.h"
#include "enemies/enemy_kinds.h"

IEnemy004::IEnemy004() { angle = 0.25; }

void IEnemy004::move() {
  if (count >= turnStart) {
    angle += angularSpeed;
    // The bend stops once the bat flies level, to the left or to the right.
    if (angularSpeed >= 0.0 && angle > 0.5) angle = 0.5;
    if (angularSpeed < 0.0 && angle < 0.0) angle = 0.0;
  }
  const double heading = 2.0 * std::numbers::pi * angle;
  const gmath::SinCos turn = gmath::sinCos(heading);
  x += turn.cos * speed;
  y += turn.sin * speed;
}

void IEnemy004::act(ObjectList* enemyBullets) {
  if (!onBeat(count, fireInterval)) return;
  // A line of five aimed bullets, from 1 to 5 pixels per frame.
  for (int i = -2; i <= 2; ++i) {
    enemyBullets->push_back(
        new BulletToPlayer(newColorBulletDrawer("nano", colourIndex), x, y, 4.0, i + 3.0, 0.01, 0));
  }
}

void IEnemy004::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(turnStart);
  hasher.add(fireInterval);
  hasher.add(colourIndex);
}
