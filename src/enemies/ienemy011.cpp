// SPDX-License-Identifier: MIT
#include "enemies/ienemy011.h"

#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

IEnemy011::IEnemy011() { angle = 0.25; }

void IEnemy011::move() {
  // It drops 5 pixels per frame before frame 20, holds, and climbs 2 per frame after frame 330.
  if (count < 20) {
    y += 5.0;
  } else if (count > 330) {
    y -= 2.0;
  }
}

void IEnemy011::act(ObjectList* enemyBullets) {
  if (count < 20 || !onBeat(count, fireInterval, 20)) return;
  // Every second ring is turned toward the player; the others start at 0.
  const int turned = ((count - 20) / fireInterval) % 2;
  const double start = turned * aimAtPlayerTurns(x, y);
  for (int i = 0; i < 24; ++i) {
    // 24 knives, 1/24 turn (15 degrees) apart.
    fireBullet(enemyBullets, newKnifeDrawer(), x, y, 3.0, bulletSpeed, start + i / 24.0);
  }
}

void IEnemy011::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(bulletSpeed);
  hasher.add(fireInterval);
}
