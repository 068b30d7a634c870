// SPDX-License-Identifier: MIT
#include "enemies/ienemy012.h"

#include "core/random.h"
#include "core/state_hash.h"
#include "enemies/bullet_acc.h"
#include "enemies/enemy_kinds.h"

IEnemy012::IEnemy012(int initialFireInterval, ObjectDrawer* initialDrawer, double initialX,
                     double initialY, double initialRadius, double initialSpeed,
                     double initialSpinStep)
    : Enemy(initialDrawer, initialX, initialY, initialRadius, initialSpeed, 0.25, 50.0, 200),
      fireInterval(initialFireInterval),
      spinStep(initialSpinStep),
      spinAngle(aimAtPlayerTurns(initialX, initialY)),
      // One number of the game's generator per fairy, drawn as it is made.
      colourIndex(rand15() % 7) {}

void IEnemy012::act(ObjectList* enemyBullets) {
  if (!onBeat(count, fireInterval)) return;
  // A resting cross that bursts into its four arms 60 frames later.
  for (int i = 0; i < 4; ++i) {
    enemyBullets->push_back(new BulletAcc(newColorBulletDrawer("nano", colourIndex % 7), x, y, 2.0,
                                          60, 0.0, 0.0, spinAngle, 1.3, 0.01,
                                          spinAngle + 0.25 * i));
  }
  colourIndex += 1;
  spinAngle += spinStep;
}

void IEnemy012::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(fireInterval);
  hasher.add(spinStep);
  hasher.add(spinAngle);
  hasher.add(colourIndex);
}
