// SPDX-License-Identifier: MIT
#include "enemies/itoybox004.h"

#include <array>
#include <numbers>

#include "core/game_math.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/ienemy008.h"

IToyBox004::IToyBox004(ObjectDrawer* initialDrawer, double initialX, double initialY,
                       double initialRadius, double initialSpeed, double initialHp,
                       int initialScoreValue, double initialChildAngle)
    : Enemy(initialDrawer, initialX, initialY, initialRadius, initialSpeed, 0.25, initialHp,
            initialScoreValue),
      childAngle(initialChildAngle) {}

bool IToyBox004::onHit(DigitString* score, STGObject* other) {
  if (!Enemy::onHit(score, other)) return false;
  if (inPlay.enemyList == nullptr) return true;
  // There is one picture per bat, indexed by i, so the array's four entries must match the loop's
  // count of four.
  static constexpr std::array<const char*, 4> kPictures = {
      "mob\\mob2_bat_small.png", "mob\\mob2_bat_large.png", "mob\\mob2_bat_small_blue.png",
      "mob\\mob2_bat_large_green.png"};
  // The four diagonals of a square centred 64 pixels above the box, starting
  // down-right; each bat fires 3 frames after the one before.
  for (int i = 0; i < 4; ++i) {
    // theta is 1/8, 3/8, 5/8 and 7/8 of a turn. Around the centre (x, y - 64), the bats land near
    // (x + 45, y - 19), (x - 45, y - 19), (x - 45, y - 109) and (x + 45, y - 109).
    const double theta = 2.0 * std::numbers::pi * (i + 0.5) / 4.0;
    // 3 * i gives 0, 3, 6 and 9. All four bats share childAngle, and i % 7 is simply i for these
    // four.
    inPlay.enemyList->push_back(new IEnemy008(
        3 * i, x, x + 64.0 * gmath::cos(theta), y, (y - 64.0) + 64.0 * gmath::sin(theta), 12.0, 2.0,
        childAngle, newEnemyDrawer(kPictures[static_cast<std::size_t>(i)]), i % 7));
  }
  return true;
}

void IToyBox004::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(childAngle);
}
