// SPDX-License-Identifier: MIT
#include "enemies/itoybox001.h"

#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/ienemy003.h"

IToyBox001::IToyBox001(ObjectDrawer* initialDrawer, double initialX, double initialY,
                       double initialRadius, double initialSpeed, double initialHp,
                       int initialScoreValue, int initialBlueRobots, int initialColourBase)
    : Enemy(initialDrawer, initialX, initialY, initialRadius, initialSpeed, 0.25, initialHp,
            initialScoreValue),
      blueRobots(initialBlueRobots),
      colourBase(initialColourBase) {}

// Enemy::onHit decides whether this hit destroys the box. Robots are released only when it does
// and an enemy list exists to take them. Without a list the box still counts as destroyed and
// simply releases nothing.
bool IToyBox001::onHit(DigitString* score, STGObject* other) {
  if (!Enemy::onHit(score, other)) return false;
  if (inPlay.enemyList == nullptr) return true;
  const char* picture = blueRobots != 0 ? "mob\\mob3_robot_blue.png" : "mob\\mob3_robot_green.png";
  // A row 20 pixels apart from x - 60 to x + 60, 96 pixels above the box.
  for (int i = 0; i < 7; ++i) {
    // Colours wrap at 7: with colourBase 2 the robots get 2, 3, 4, 5, 6, 0 and 1, and colourBase
    // itself is left unchanged.
    inPlay.enemyList->push_back(new IEnemy003(x, x - 60.0 + 20.0 * i, y, y - 96.0, 20.0, 2.0,
                                              newEnemyDrawer(picture), (colourBase + i) % 7));
  }
  return true;
}

// The base state goes in first, then both fields; a field left out here would not show in the
// fingerprint.
void IToyBox001::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(blueRobots);
  hasher.add(colourBase);
}
