// SPDX-License-Identifier: MIT
#include "enemies/ienemy013.h"

#include "enemies/enemy_kinds.h"

IEnemy013::IEnemy013(double initialX, double initialY, double initialRadius, double initialAngle)
    : Enemy(newEnemyDrawer("mob\\mob1_violet.png"), initialX, initialY, initialRadius, 1.5,
            initialAngle, 10.0, 10) {
  // It speeds up all the way.
  acceleration = 0.003;
}

void IEnemy013::act(ObjectList* enemyBullets) {
  if (count != 80) return;
  // Seven layers of speed, one colour each, every layer a narrow fan.
  const double aim = aimAtPlayerTurns(x, y);
  for (int i = 0; i < 7; ++i) {
    for (int j = -1; j <= 1; ++j) {
      fireBullet(enemyBullets, newColorBulletDrawer("nano", i), x, y, 2.0, 3.0 - 0.2 * i,
                 aim + 0.01 * j, 0.001);
    }
  }
}
