// SPDX-License-Identifier: MIT
#include "enemies/ienemy007.h"

#include <numbers>

#include "core/game_math.h"
#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

IEnemy007::IEnemy007() { angle = 0.25; }

void IEnemy007::move() {
  // It drops 3 pixels per frame through frame 30, holds, and climbs 2 per frame after frame 330.
  if (count <= 30) {
    y += 3.0;
  } else if (count > 330) {
    y -= 2.0;
  }
}

void IEnemy007::act(ObjectList* enemyBullets) {
  if (count <= 30) return;
  // The aim beat is burstsPerAim times the firing beat, for example 30 for fireInterval 10 and
  // burstsPerAim 3, with the same offset 31. It is checked before the volley, so a volley on that
  // frame already uses the new aim.
  if (onBeat(count, fireInterval * burstsPerAim, 31)) aim = aimAtPlayerRadians(x, y);
  if (!onBeat(count, fireInterval, 31)) return;
  // Two fans from points 16 pixels to either side, across the aim.
  const gmath::SinCos across = gmath::sinCos(aim + std::numbers::pi / 2.0);
  for (int side = -16; side <= 16; side += 32) {
    const double fromX = x + side * across.cos;
    const double fromY = y + side * across.sin;
    for (int i = -1; i <= 1; ++i) {
      // aim is in radians, so it is converted to turns before adding 0.05 turn (18 degrees) per
      // knife.
      fireBullet(enemyBullets, newKnifeDrawer(), fromX, fromY, 2.0, bulletSpeed,
                 aim * 0.5 / std::numbers::pi + 0.05 * i);
    }
  }
}

void IEnemy007::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(fireInterval);
  hasher.add(burstsPerAim);
  hasher.add(bulletSpeed);
  hasher.add(aim);
}
