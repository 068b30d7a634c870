// SPDX-License-Identifier: MIT
#include "enemies/itoybox002.h"

#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/ienemy005.h"

IToyBox002::IToyBox002(ObjectDrawer* initialDrawer, double initialX, double initialY,
                       double initialRadius, double initialSpeed, double initialHp,
                       int initialScoreValue, int initialBlueRobots, int initialColourBase)
    : Enemy(initialDrawer, initialX, initialY, initialRadius, initialSpeed, 0.25, initialHp,
            initialScoreValue),
      blueRobots(initialBlueRobots),
      colourBase(initialColourBase) {}

// Only the bottom edge counts, so any x, or any height above the playfield, keeps the box alive.
bool IToyBox002::isOutside() { return y >= 500.0; }

// As with the red box, robots appear only if Enemy::onHit reports the box destroyed and the enemy
// list exists.
bool IToyBox002::onHit(DigitString* score, STGObject* other) {
  if (!Enemy::onHit(score, other)) return false;
  if (inPlay.enemyList == nullptr) return true;
  const char* picture = blueRobots != 0 ? "mob\\mob3_robot_blue.png" : "mob\\mob3_robot_green.png";
  // A row 32 pixels apart from x - 96 to x + 96, 96 pixels above the box.
  for (int i = 0; i < 7; ++i) {
    inPlay.enemyList->push_back(new IEnemy005(x, x - 96.0 + 32.0 * i, y, y - 96.0, 18.0, 2.0, 0.25,
                                              2.3, newEnemyDrawer(picture), colourBase % 7));
    // This advances the member itself. Starting from 2, the robots get 2, 3, 4, 5, 6, 0 and 1, and
    // colourBase ends at 9, which is the value hashState feeds in afterwards.
    colourBase += 1;
  }
  return true;
}

void IToyBox002::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(blueRobots);
  hasher.add(colourBase);
}
