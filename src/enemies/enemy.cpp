// SPDX-License-Identifier: MIT
#include "enemies/enemy.h"

#include <array>
#include <numbers>

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/game_math.h"
#include "core/object_drawer.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "platform/platform.h"
#include "player/player.h"

// Adds hit points and a score value to the base object. On a kill, onHit pays the score at the
// session's multiplier, raises the multiplier, and sets off an explosion, a sound and a popup. The
// helpers build bullet picture paths and drawers and aim from a point toward the player, in
// radians or turns.
Enemy::Enemy(ObjectDrawer* initialDrawer, double initialX, double initialY, double initialRadius,
             double initialSpeed, double initialAngle, double initialHp, int initialScoreValue)
    : STGObject(initialX, initialY, initialRadius, initialSpeed, 0.0, initialAngle, 0.0, 0,
                initialDrawer),
      scoreValue(initialScoreValue),
      hp(initialHp),
      maxHp(initialHp) {}

double Enemy::hitRadius() { return radius * 0.5; }

bool Enemy::onHit(DigitString* score, STGObject* other) {
  // The kill check below still runs before count 45, so an enemy already at 0 hit points or below
  // dies on its first hit.
  if (count >= kEnemyVulnerableFromCount) hp -= other->power();
  // Written so that NaN hit points count as alive.
  if (!(hp <= 0.0)) return false;

  // Example: scoreValue 100 at multiplier 2 pays 200 and leaves the multiplier at 3.
  const int multiplier = sessionState.killMultiplier;
  addToDigits(scoreValue * multiplier, *score);
  sessionState.killMultiplier = multiplier + 1;
  spawnEffect(EFFECT_EXPLOSION, x, y, 1);
  platform::sound().play(seCrash, platform::PlayMode::Once, true);
  // The popup reads the raised multiplier: one step more than was paid.
  spawnPopup(x, y, std::to_string(scoreValue * sessionState.killMultiplier).c_str());
  return true;
}

void Enemy::draw() const {
  // 0.25 turns is the straight-down heading, whatever angle holds.
  if (drawer != nullptr) drawer->drawAt(static_cast<int>(x), static_cast<int>(y), 0.25, count);
}

void Enemy::hashState(StateHasher& hasher) {
  STGObject::hashState(hasher);
  hasher.add(scoreValue);
  hasher.add(hp);
  hasher.add(maxHp);
}

std::string bulletPicturePath(const std::string& kind, int colourIndex) {
  static constexpr std::array<const char*, 7> kColourNames = {
      "red", "yellow", "green", "lightblue", "blue", "purple", "gray"};
  // C++ % keeps the sign, so -1 % 7 is -1; adding 7 and taking % 7 again gives 6, gray.
  const int index = ((colourIndex % 7) + 7) % 7;
  return "bullets\\enemy\\" + kind + "\\" + kColourNames[static_cast<std::size_t>(index)] + ".png";
}

ObjectDrawer* newEnemyDrawer(const std::string& path) { return new ObjectDrawer(path, 1, 4); }

ObjectDrawer* newColorBulletDrawer(const std::string& kind, int colourIndex) {
  return new ColorBulletDrawer(bulletPicturePath(kind, colourIndex), 1, 4);
}

double aimAtPlayerRadians(double x, double y) {
  if (inPlay.thePlayer == nullptr) return std::numbers::pi / 2.0;
  // y grows downward, so a player below gives a positive angle.
  return gmath::atan2(inPlay.thePlayer->getY() - y, inPlay.thePlayer->getX() - x);
}

double aimAtPlayerTurns(double x, double y) {
  // Radians over 2 pi: pi/2 becomes 0.25 turns.
  return aimAtPlayerRadians(x, y) * 0.5 / std::numbers::pi;
}
