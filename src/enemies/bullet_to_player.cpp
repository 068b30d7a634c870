// SPDX-License-Identifier: MIT
#include "enemies/bullet_to_player.h"

#include "core/game_math.h"
#include "core/state_hash.h"
#include "enemies/enemy.h"

// Keeps the bullet's heading in radians and steps it while its speed grows by acceleration. move
// uses count to hold the bullet still, then turns it once toward the player read through inPlay.
BulletToPlayer::BulletToPlayer(ObjectDrawer* initialDrawer, double initialX, double initialY,
                               double initialRadius, double initialSpeed,
                               double initialAcceleration, int initialWaitFrames)
    : Bullet(initialX, initialY, initialRadius, initialSpeed, initialAcceleration, 0.0, 0.0, 0,
             initialDrawer),
      waitFrames(initialWaitFrames) {}

void BulletToPlayer::move() {
  // Example: with waitFrames 10 the bullet stands still for counts 0 to 9 and takes its aim at
  // count 11.
  if (count == waitFrames + 1) angle = aimAtPlayerRadians(x, y);
  if (count < waitFrames) return;
  const gmath::SinCos turn = gmath::sinCos(angle);
  x += turn.cos * speed;
  y += turn.sin * speed;
  speed += acceleration;
}

void BulletToPlayer::hashState(StateHasher& hasher) {
  Bullet::hashState(hasher);
  hasher.add(waitFrames);
}
