// SPDX-License-Identifier: MIT
#include "enemies/ienemy001.h"

#include "core/object_drawer.h"
#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

IEnemy001::IEnemy001() { angle = 0.25; }

bool IEnemy001::isOutside() {
  // The box x 100 to 540, y -20 to 500 is only checked until the fungus first enters it. Once
  // entered is set it stays set, so a fungus that later leaves the box is judged by the base test.
  if (!entered && x > 100.0 && x < 540.0 && y > -20.0 && y < 500.0) entered = true;
  // Fungi wait in a column far above the playfield before they come in.
  if (!entered) return false;
  return Enemy::isOutside();
}

void IEnemy001::act(ObjectList* enemyBullets) {
  if (!onBeat(count, fireInterval)) return;
  for (int i = -1; i <= 1; ++i) {
    for (int j = 0; j <= 1; ++j) {
      // Six bullets: three 0.1 turn apart around fanAngle, and each again half a turn further. For
      // example, fanAngle 0.25 gives 0.15, 0.25, 0.35 and 0.65, 0.75, 0.85.
      fireBullet(enemyBullets, newColorBulletDrawer("mini", colourIndex), x, y, 4.0, bulletSpeed,
                 fanAngle + 0.1 * i + 0.5 * j);
    }
  }
}

void IEnemy001::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(bulletSpeed);
  hasher.add(fanAngle);
  hasher.add(fireInterval);
  hasher.add(colourIndex);
  hasher.add(entered);
}
