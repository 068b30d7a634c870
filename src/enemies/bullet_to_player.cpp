#include "enemies/bullet_to_player.h"

#include <cmath>

#include "core/state_hash.h"
#include "enemies/enemy.h"

BulletToPlayer::BulletToPlayer(ObjectDrawer* drawer, double x, double y, double radius,
                               double speed, double acceleration, int waitFrames)
    : Bullet(x, y, radius, speed, acceleration, 0.0, 0.0, 0, drawer), waitFrames(waitFrames) {}

void BulletToPlayer::move() {
  if (count == waitFrames + 1) angle = aimAtPlayerRadians(x, y);
  if (count < waitFrames) return;
  x += std::cos(angle) * speed;
  y += std::sin(angle) * speed;
  speed += acceleration;
}

void BulletToPlayer::hashState(StateHasher& hasher) {
  Bullet::hashState(hasher);
  hasher.add(waitFrames);
}
