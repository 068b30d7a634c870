// SPDX-License-Identifier: MIT
#include "enemies/itoybox005.h"

#include "assets/digit_string.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/ienemy010.h"

IToyBox005::IToyBox005(ObjectDrawer* initialDrawer, double initialX, double initialY,
                       double initialRadius, double initialSpeed, double initialHp,
                       int initialScoreValue, int initialGreenFungi)
    : Enemy(initialDrawer, initialX, initialY, initialRadius, initialSpeed, 0.25, initialHp,
            initialScoreValue),
      greenFungi(initialGreenFungi) {}

bool IToyBox005::isOutside() { return y >= 500.0; }

// Unlike the other boxes, this one does not return early without an enemy list. The loop's own
// test skips the fungi, but the extra score below is still added.
bool IToyBox005::onHit(DigitString* score, STGObject* other) {
  if (!Enemy::onHit(score, other)) return false;
  const char* picture = greenFungi != 0 ? "mob\\mob5_fungi_green.png" : "mob\\mob5_fungi_red.png";
  // A row 48 pixels apart from x - 96 to x + 96 at y 50, wherever the box
  // was.
  for (int i = 0; inPlay.enemyList != nullptr && i < 5; ++i) {
    // Each fungus is filled in field by field from an empty IEnemy010. Its start fields record the
    // box's position alongside its current one.
    auto* fungus = new IEnemy010();
    fungus->drawer = newEnemyDrawer(picture);
    fungus->x = fungus->startX = x;
    fungus->y = fungus->startY = y;
    // The targets fall at x - 96, x - 48, x, x + 48 and x + 96, all on the row y 50.
    fungus->targetX = x - 96.0 + 48.0 * i;
    fungus->targetY = 50.0;
    fungus->radius = 18.0;
    fungus->speed = 2.0;
    fungus->acceleration = 0.0;
    fungus->angle = 0.25;
    fungus->angularSpeed = 0.0;
    fungus->hp = fungus->maxHp = 50.0;
    fungus->scoreValue = 200;
    fungus->bulletSpeed = 2.5;
    fungus->fireInterval = 32;
    // This gives colours 2, 3, 4, 5 and 6, one per fungus.
    fungus->colourIndex = (i + 2) % 7;
    inPlay.enemyList->push_back(fungus);
  }
  addToDigits(scoreValue, *score);
  return true;
}

void IToyBox005::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(greenFungi);
}
