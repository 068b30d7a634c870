// SPDX-License-Identifier: MIT
#include "enemies/ienemy010.h"

#include "core/game_math.h"
#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

IEnemy010::IEnemy010() { angle = 0.25; }

void IEnemy010::move() {
  // Through frame 20 glide sets the position.
  if (count <= 20) {
    glide(*this, count, startX, startY, targetX, targetY);
  } else if (count == 21) {
    // From here on the angle is the charge heading in radians.
    angle = aimAtPlayerRadians(x, y);
  } else {
    // By now the angle is in radians and fixed, so the charge runs straight at speed pixels per
    // frame. The 0.25 set in the constructor, in turns, is replaced at frame 21 before this branch
    // runs.
    const gmath::SinCos turn = gmath::sinCos(angle);
    x += turn.cos * speed;
    y += turn.sin * speed;
  }
}

void IEnemy010::act(ObjectList* enemyBullets) {
  // Firing starts no earlier than frame 21. Each bullet is aimed afresh at the player, unlike the
  // fixed charge heading.
  if (count <= 20 || !onBeat(count, fireInterval, 21)) return;
  fireBullet(enemyBullets, newColorBulletDrawer("mini", colourIndex % 7), x, y, 4.0, bulletSpeed,
             aimAtPlayerTurns(x, y));
  colourIndex += 1;
}

void IEnemy010::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(fireInterval);
  hasher.add(bulletSpeed);
  hasher.add(startX);
  hasher.add(targetX);
  hasher.add(startY);
  hasher.add(targetY);
  hasher.add(colourIndex);
}
