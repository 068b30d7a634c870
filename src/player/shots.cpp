// SPDX-License-Identifier: MIT
#include "player/shots.h"

#include <cmath>

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "platform/platform.h"
#include "player/player.h"

PBullet::PBullet(double initialX, double initialY, double initialAngle, double initialDamage)
    : Bullet(initialX, initialY, 18.0, 15.0, 0.0, initialAngle, 0.0, 0,
             new ObjectDrawer("bullets\\my\\bullet.png", 1, 4)),
      damage(initialDamage) {}

double PBullet::power() { return damage; }

// Each hit adds points times killMultiplier to the given score, so 10 points at multiplier 3 add
// 30, and it returns true where the player and laser return false.
bool PBullet::onHit(DigitString* score, STGObject*) {
  platform::sound().play(seShoot001, platform::PlayMode::Once, true);
  addToDigits(points * sessionState.killMultiplier, *score);
  return true;
}

void PBullet::hashState(StateHasher& hasher) {
  STGObject::hashState(hasher);
  hasher.add(damage);
}

// Seven bullets start 15 above the player at angles 0.825 down to 0.675, 0.025 apart. Each has
// damage 2, or 4 in boost.
void fireShots(ObjectList& shots, Player& player) {
  platform::sound().play(seShot, platform::PlayMode::Once, true);
  const double damage = player.barrierState == 2 ? 4.0 : 2.0;
  for (int k = 3; k >= -3; --k) {
    shots.push_back(new PBullet(player.x, player.y - 15.0, 0.75 + 0.025 * k, damage));
  }
}

PLaser::PLaser(Player& initialOwner)
    : Bullet(0.0, 0.0, 8.0, 15.0, 0.0, 0.75, 0.0, 0,
             new PLaserDrawer("bullets\\my\\laser_n\\laser_n_.png", 4, 4)),
      active(false),
      owner(&initialOwner),
      hyperDrawer("bullets\\my\\laser_h\\laser_h_.png", 4, 4) {}

// The laser's x and y are offsets from its owner, zeroed by switchOn, so it starts at the player
// and follows her.
double PLaser::getX() const { return owner->getX() + x; }
double PLaser::getY() const { return owner->getY() + y; }

double PLaser::power() { return owner->barrierState == 2 ? 6.0 : 4.0; }

void PLaser::move() {
  if (!active) return;
  STGObject::move();
}

// A target is hit when it is within its radius plus 8 sideways and lies between the tip and the
// player. With the player at y 400, the tip at 100 and a target at 250, 20 across with radius 16,
// 20 ≤ 24 gives a hit.
bool PLaser::hits(STGObject* other) {
  if (!active) return false;
  const double otherY = other->getY();
  return std::fabs(getX() - other->getX()) <= other->targetRadius() + 8.0 && getY() <= otherY &&
         otherY <= owner->getY();
}

bool PLaser::onHit(DigitString*, STGObject* other) {
  if (!active) return false;
  // The tip is pulled back to half a radius below the target. With the player at 400 and a target
  // at 250 of radius 16, the offset becomes -142 and the tip sits at 258.
  y = (other->getY() + other->targetRadius() * 0.5) - owner->getY();
  spawnEffect(EFFECT_LASER_SPARK, getX(), getY(), 1);
  return false;
}

void PLaser::draw() const {
  if (!active) return;
  const PLaserDrawer& strip =
      owner->barrierState == 2 ? hyperDrawer : *static_cast<const PLaserDrawer*>(drawer);
  strip.drawStrip(static_cast<int>(owner->getX()), static_cast<int>(owner->getY()),
                  static_cast<int>(getX()), static_cast<int>(getY()), count);
}

void PLaser::hashState(StateHasher& hasher) {
  STGObject::hashState(hasher);
  hasher.add(active);
}

void PLaser::switchOn() {
  if (active) return;
  if (!platform::sound().isPlaying(seLaser)) {
    platform::sound().play(seLaser, platform::PlayMode::Once, true);
  }
  x = 0.0;
  y = 0.0;
  active = true;
}

void PLaser::switchOff() { active = false; }
