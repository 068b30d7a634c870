// SPDX-License-Identifier: MIT
#include "bosses/boss_parts.h"

#include "assets/catalogue.h"
#include "assets/effect_pool.h"
#include "core/object_drawer.h"
#include "core/session_globals.h"
#include "core/stg_object.h"
#include "enemies/enemy_kinds.h"
#include "platform/platform.h"
#include "player/player.h"

// A straight blend weighted by how far count has come. With start 100, frames 60 and count 130,
// both ends weigh 30, so the point is the midpoint. Count equal to start gives the from point and
// start + frames gives the to point; other counts run on along the same line without clamping.
GlidePoint glidePoint(double fromX, double fromY, double toX, double toY, int start, int frames,
                      int count) {
  return {((start + frames - count) * fromX + (count - start) * toX) / frames,
          ((start + frames - count) * fromY + (count - start) * toY) / frames};
}

ObjectDrawer* newHeartDrawer() { return new HeartDrawer("bullets\\enemy\\heart\\heart_pink_.png"); }

void cancelEnemyBullets() {
  if (inPlay.enemyBulletList == nullptr) return;
  for (STGObject* bullet : *inPlay.enemyBulletList) {
    spawnEffect(EFFECT_CANCEL_RING, bullet->getX(), bullet->getY(), 1);
    bullet->dead = true;
  }
}

void drawHitPointBar(double hp, double maxHp) {
  auto& graphics = platform::graphics();
  graphics.setDrawTarget(offscreen640x320);
  // The line ends at x 130 + 380 * hp / maxHp: 510 at full health, 320 at half and 130 at zero.
  graphics.drawLine(130, 20, 130 - static_cast<int>(hp * (-380) / maxHp), 20, {255, 230, 100}, 5);
  graphics.setDrawTarget(platform::kBackBuffer);
}

double playerXForAim() { return inPlay.thePlayer != nullptr ? inPlay.thePlayer->getX() : 320.0; }

void fireKnifeCurtain(ObjectList* bullets, double speed, double angle) {
  // The columns start at 72 + offset and step by 48, so one falls on the player's x. With the
  // player at x 200, (200 - 72) % 48 is 32 and a column lands at 200. Below x 72 the remainder is
  // negative and the match still holds.
  const int offset = static_cast<int>(playerXForAim() - 72) % 48;
  for (int k = 0; k <= 432; k += 48) {
    fireBullet(bullets, newKnifeDrawer(), offset + 72 + k, -10, 2.0, speed, angle, 0.003);
  }
}
