// SPDX-License-Identifier: MIT
#include "enemies/ienemy016.h"

#include <numbers>

#include "core/game_math.h"
#include "enemies/bullet_sin_curve.h"
#include "enemies/enemy_kinds.h"

IEnemy016::IEnemy016() { angle = 0.25; }

void IEnemy016::act(ObjectList* enemyBullets) {
  if (count % 4 != 0) return;
  const PlayerOffset toPlayer = offsetToPlayer(x, y);
  const double distance = gmath::sqrt(toPlayer.dx * toPlayer.dx + toPlayer.dy * toPlayer.dy);
  const double aim = aimAtPlayerTurns(x, y);
  // Two mirrored waves that cross where the player stands: one at its
  // crest, the other at its trough.
  for (int i = 0; i < 2; ++i) {
    enemyBullets->push_back(new BulletSinCurve(newColorBulletDrawer("nano", (count / 4) % 7), x, y,
                                               5.0, 4.0, aim, 300.0, 150.0 / std::numbers::pi,
                                               0.25 - distance / 300.0 + 0.5 * i));
  }
}
