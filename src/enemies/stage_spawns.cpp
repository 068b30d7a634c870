// SPDX-License-Identifier: MIT
#include "enemies/stage_spawns.h"

#include "bosses/boss.h"
#include "bosses/boss_middle.h"
#include "core/stg_object.h"
#include "enemies/enemy.h"
#include "enemies/itoybox003.h"

void spawnRoseBoxRow(ObjectList& enemies, int p, int redRoses) {
  const char* picture = p == 1 ? "mob\\ToyBox_red.png" : "mob\\Toybox_blue.png";
  // p 0 gives n 1, 3, 5, 7 and 9, and p 1 gives n 2, 4, 6, 8 and 10.
  for (int n = p + 1; n <= p + 9; n += 2) {
    // Each n is half a step of about 36.4 pixels: n 1 lands at 156.4 and n 10 at 483.6.
    const double x = n * 0.5 * 72.72727272727273 + 120;
    enemies.push_back(new IToyBox003(newEnemyDrawer(picture), x, -10, 24, 1.2, 10, 200, redRoses));
  }
}

// The pointer goes straight to BossMiddle; STAGE1F's advance reads the same flag.
void spawnMidBoss(ObjectList& enemies, bool* stageDone) {
  enemies.push_back(new BossMiddle(stageDone, 320, -10, 30));
}

void spawnBoss(ObjectList& enemies) { enemies.push_back(new Boss(320, -10, 30)); }
