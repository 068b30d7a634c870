// SPDX-License-Identifier: MIT
#include "enemies/ienemy014.h"

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"
#include "platform/platform.h"

IEnemy014::IEnemy014() { angle = 0.25; }

bool IEnemy014::isOutside() {
  // Inside the box x 120 to 520, y 0 to 480 it stays. On its first frame outside it bursts,
  // explodes and returns true to be removed.
  if (x > 120.0 && x < 520.0 && y > 0.0 && y < 480.0) return false;
  // It bursts at the edge of the visible playfield instead of flying out.
  burst();
  explode();
  return true;
}

bool IEnemy014::onHit(DigitString* score, STGObject* other) {
  // Hits before kEnemyVulnerableFromCount deal no damage, but the hp check below still runs.
  if (count >= kEnemyVulnerableFromCount) hp -= other->power();
  if (!(hp <= 0.0)) return false;
  burst();
  // Paid once, whatever the multiplier, and the multiplier stays.
  addToDigits(scoreValue, *score);
  explode();
  return true;
}

void IEnemy014::burst() {
  // Without an enemy bullet list the bullets are skipped, though the callers still explode and
  // remove it.
  if (inPlay.enemyBulletList == nullptr) return;
  const double aim = aimAtPlayerTurns(x, y);
  // 24 bullets: 12 directions 30 degrees apart, starting at the player, each fired at 1.6 and 2.6.
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j <= 1; ++j) {
      fireBullet(inPlay.enemyBulletList, newColorBulletDrawer("mini", colourIndex), x, y, 4.0,
                 1.6 + j, aim + i / 12.0);
    }
  }
}

void IEnemy014::explode() {
  spawnEffect(EFFECT_EXPLOSION, x, y, 1);
  platform::sound().play(seCrash, platform::PlayMode::Once, true);
}

void IEnemy014::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(colourIndex);
}
