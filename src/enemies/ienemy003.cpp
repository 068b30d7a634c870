#include "enemies/ienemy003.h"

#include <cmath>

#include "core/state_hash.h"
#include "enemies/bullet_to_player.h"
#include "enemies/enemy_kinds.h"

IEnemy003::IEnemy003(double startX, double targetX, double startY, double targetY, double radius,
                     double speed, ObjectDrawer* drawer, int colourIndex)
    : Enemy(drawer, startX, startY, radius, speed, 0.25, 50.0, 200),
      startX(startX),
      startY(startY),
      targetX(targetX),
      // A robot never takes its place above the top edge.
      targetY(targetY < 0.0 ? 0.0 : targetY),
      fireInterval(16),
      colourIndex(colourIndex) {}

void IEnemy003::move() {
  if (count <= 20) {
    glide(*this, count, startX, startY, targetX, targetY);
  } else if (count == 21) {
    // It dives at where the player is now and holds still this frame.
    heading = aimAtPlayerRadians(x, y);
  } else {
    x += std::cos(heading) * speed;
    y += std::sin(heading) * speed;
  }
}

void IEnemy003::act(ObjectList* enemyBullets) {
  if (count < 21 || !onBeat(count, fireInterval, 21)) return;
  enemyBullets->push_back(
      new BulletToPlayer(newColorBulletDrawer("nano", colourIndex % 7), x, y, 2.0, 2.0, 0.02, 60));
  colourIndex += 1;
}

void IEnemy003::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(startX);
  hasher.add(startY);
  hasher.add(targetX);
  hasher.add(targetY);
  hasher.add(heading);
  hasher.add(fireInterval);
  hasher.add(colourIndex);
}
