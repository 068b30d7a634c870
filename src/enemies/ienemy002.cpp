// SPDX-License-Identifier: MIT
#include "enemies/ienemy002.h"

#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

IEnemy002::IEnemy002() { angle = 0.25; }

void IEnemy002::move() {
  if (count < 30) {
    // It drops 3 pixels per frame before frame 30, holds still in between, and climbs 2 per frame
    // from frame 330.
    y += 3.0;
  } else if (count >= 330) {
    y -= 2.0;
  }
}

void IEnemy002::act(ObjectList* enemyBullets) {
  if (count < 30) return;
  // The frame that takes the aim throws nothing.
  if (count % 40 == 30) {
    aim = aimAtPlayerTurns(x, y);
    return;
  }
  if (count % 8 != 0) return;
  // Five knives 1/36 turn (10 degrees) apart, centred on the stored aim. Aim frames 30, 70, 110
  // are all 6 mod 8, so they never coincide with a throwing frame.
  for (int i = -2; i <= 2; ++i) {
    fireBullet(enemyBullets, newKnifeDrawer(), x, y, 2.0, 1.5, aim + i / 36.0, 0.02);
  }
}

void IEnemy002::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(aim);
}
