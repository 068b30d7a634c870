#include "enemies/ienemy005.h"

#include "core/state_hash.h"
#include "enemies/bullet_to_player.h"
#include "enemies/enemy_kinds.h"

IEnemy005::IEnemy005(double startX, double targetX, double startY, double targetY, double radius,
                     double speed, double angle, double bulletSpeed, ObjectDrawer* drawer,
                     int colourSeed)
    : Enemy(drawer, startX, startY, radius, speed, angle, 50.0, 200),
      fireInterval(32),
      bulletSpeed(bulletSpeed),
      targetX(targetX),
      startX(startX),
      // A robot never takes its place above the top edge.
      targetY(targetY < 0.0 ? 0.0 : targetY),
      startY(startY),
      colourIndex(colourSeed % 7) {}

void IEnemy005::move() {
  if (count <= 20) {
    glide(*this, count, startX, startY, targetX, targetY);
  } else {
    Enemy::move();
  }
}

void IEnemy005::act(ObjectList* enemyBullets) {
  if (!onBeat(count, fireInterval)) return;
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
