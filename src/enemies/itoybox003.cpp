// SPDX-License-Identifier: MIT
#include "enemies/itoybox003.h"

#include <numbers>

#include "core/game_math.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/ienemy006.h"

IToyBox003::IToyBox003(ObjectDrawer* initialDrawer, double initialX, double initialY,
                       double initialRadius, double initialSpeed, double initialHp,
                       int initialScoreValue, int initialRedRoses)
    : Enemy(initialDrawer, initialX, initialY, initialRadius, initialSpeed, 0.25, initialHp,
            initialScoreValue),
      redRoses(initialRedRoses) {}

// Nothing is released unless the base hit destroys the box and an enemy list exists.
bool IToyBox003::onHit(DigitString* score, STGObject* other) {
  if (!Enemy::onHit(score, other)) return false;
  if (inPlay.enemyList == nullptr) return true;
  const char* picture = redRoses != 0 ? "mob\\mob1_green.png" : "mob\\mob1_violet.png";
  // From the box's left, through straight above it, to its right.
  for (int i = 0; i < 5; ++i) {
    // For i from 0 to 4, theta runs from 0.5 to 1.0 turns in eighths. With y growing downward, i 0
    // lands 64 pixels left, i 2 lands 64 pixels above and i 4 lands 64 pixels right. For i 1 and i
    // 3, cos and sin are about ±45, so those gunners sit about 45 pixels to the side and 45 pixels
    // up.
    const double theta = 2.0 * std::numbers::pi * (0.125 * i + 0.5);
    // Every gunner receives the same redRoses value that chose the picture, so all five match each
    // other.
    inPlay.enemyList->push_back(new IEnemy006(x, x + 64.0 * gmath::cos(theta), y,
                                              y + 64.0 * gmath::sin(theta), 12.0, 2.0, 0.25, 0.08,
                                              newEnemyDrawer(picture), redRoses));
  }
  return true;
}

void IToyBox003::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(redRoses);
}
