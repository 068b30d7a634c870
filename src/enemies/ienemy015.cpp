// SPDX-License-Identifier: MIT
#include "enemies/ienemy015.h"

#include <numbers>

#include "core/game_math.h"
#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

IEnemy015::IEnemy015(double initialX, double initialY, double initialRadius, double initialSpeed,
                     double initialAngle)
    : Enemy(newEnemyDrawer("mob\\mob1_violet.png"), initialX, initialY, initialRadius, initialSpeed,
            initialAngle, 80.0, 10) {
  // Each side star leaves at 2.5 pixels per frame 165 degrees to one side of
  // the heading, carried along by the fairy's own velocity.
  const gmath::SinCos heading = gmath::sinCos(2.0 * std::numbers::pi * initialAngle);
  // k 0 is thrown 165 degrees to one side (-1), k 1 to the other (+1).
  for (int k = 0; k < 2; ++k) {
    const int side = k == 0 ? -1 : 1;
    const gmath::SinCos thrown =
        gmath::sinCos(2.0 * std::numbers::pi * (initialAngle + side * 165.0 / 360.0));
    // The fairy's construction-time velocity is added to the throw. For example, angle 0.25 and
    // speed 1 throw side -1 at -75 degrees, about (0.65, -2.41). Adding (0, 1) gives (0.65,
    // -1.41), a speed of about 1.56.
    const double vx = 2.5 * thrown.cos + initialSpeed * heading.cos;
    const double vy = 2.5 * thrown.sin + initialSpeed * heading.sin;
    sideSpeed[k] = gmath::sqrt(vx * vx + vy * vy);
    // atan2 gives radians, which multiplying by 0.5 / pi turns into turns.
    sideAngle[k] = gmath::atan2(vy, vx) * 0.5 / std::numbers::pi;
  }
}

void IEnemy015::act(ObjectList* enemyBullets) {
  // Every 20th frame both stars use the speed and angle fixed in the constructor, not the fairy's
  // current motion.
  if (count % 20 != 0) return;
  for (int k = 0; k < 2; ++k) {
    fireBullet(enemyBullets, newStarDrawer(), x, y, 6.0, sideSpeed[k], sideAngle[k]);
  }
}

void IEnemy015::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  for (double value : sideSpeed) hasher.add(value);
  for (double value : sideAngle) hasher.add(value);
}
