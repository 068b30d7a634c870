#include "enemies/stage_spawns.h"

#include "enemies/enemy.h"
#include "enemies/itoybox003.h"
#include "session/stg_object.h"

void spawnRoseBoxRow(ObjectList& enemies, int p, int redRoses) {
  const char* picture = p == 1 ? "mob\\ToyBox_red.png" : "mob\\Toybox_blue.png";
  for (int n = p + 1; n <= p + 9; n += 2) {
    const double x = n * 0.5 * 72.72727272727273 + 120;
    enemies.push_back(new IToyBox003(newEnemyDrawer(picture), x, -10, 24, 1.2, 10, 200, redRoses));
  }
}

// The bosses are not in the game yet: without the mid-boss nothing marks the
// first half done, so the game waits at the end of the aisle.
void spawnMidBoss(ObjectList&, bool*) {}
void spawnBoss(ObjectList&) {}
