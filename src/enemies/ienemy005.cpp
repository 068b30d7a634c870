// SPDX-License-Identifier: MIT
#include "enemies/ienemy005.h"

#include "core/state_hash.h"
#include "enemies/bullet_to_player.h"
#include "enemies/enemy_kinds.h"

// Unlike the red-box robot, the angle comes from the caller and fireInterval is 32. colourSeed 10
// starts colourIndex at 3.
IEnemy005::IEnemy005(double initialStartX, double initialTargetX, double initialStartY,
                     double initialTargetY, double initialRadius, double initialSpeed,
                     double initialAngle, double initialBulletSpeed, ObjectDrawer* initialDrawer,
                     int colourSeed)
    : Enemy(initialDrawer, initialStartX, initialStartY, initialRadius, initialSpeed, initialAngle,
            50.0, 200),
      fireInterval(32),
      bulletSpeed(initialBulletSpeed),
      targetX(initialTargetX),
      startX(initialStartX),
      // A robot never takes its place above the top edge.
      targetY(initialTargetY < 0.0 ? 0.0 : initialTargetY),
      startY(initialStartY),
      colourIndex(colourSeed % 7) {}

void IEnemy005::move() {
  if (count <= 20) {
    // Through frame 20 glide sets the position. From frame 21 Enemy::move takes over, along the
    // speed and angle given to the constructor.
    glide(*this, count, startX, startY, targetX, targetY);
  } else {
    Enemy::move();
  }
}

void IEnemy005::act(ObjectList* enemyBullets) {
  // There is no count check here, so firing is not held back until the glide ends.
  if (!onBeat(count, fireInterval)) return;
  // The modulo is needed again because colourIndex rises by one per shot and soon passes 6.
  enemyBullets->push_back(new BulletToPlayer(newColorBulletDrawer("mini", colourIndex % 7), x, y,
                                             4.0, bulletSpeed, 0.0, 0));
  colourIndex += 1;
}

void IEnemy005::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(fireInterval);
  hasher.add(bulletSpeed);
  hasher.add(targetX);
  hasher.add(startX);
  hasher.add(targetY);
  hasher.add(startY);
  hasher.add(colourIndex);
}
