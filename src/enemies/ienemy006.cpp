// SPDX-License-Identifier: MIT
#include "enemies/ienemy006.h"

#include <numbers>

#include "core/game_math.h"
#include "core/object_drawer.h"
#include "core/state_hash.h"
#include "enemies/enemy_kinds.h"

// Enemy gets speed 0 and base angle 0.25, since move sets the position itself. targetY is taken as
// given, without the robots' clamp at the top edge.
IEnemy006::IEnemy006(double initialStartX, double initialTargetX, double initialStartY,
                     double initialTargetY, double initialRadius, double initialBulletSpeed,
                     double initialAim, double initialMaxTurn, ObjectDrawer* initialDrawer,
                     int initialRedRoses)
    : Enemy(initialDrawer, initialStartX, initialStartY, initialRadius, 0.0, 0.25, 10.0, 200),
      startX(initialStartX),
      startY(initialStartY),
      targetX(initialTargetX),
      targetY(initialTargetY),
      aim(initialAim),
      bulletSpeed(initialBulletSpeed),
      maxTurn(initialMaxTurn),
      fireInterval(32),
      redRoses(initialRedRoses) {}

void IEnemy006::move() {
  if (count <= 20) {
    glide(*this, count, startX, startY, targetX, targetY);
  } else {
    // After the glide it sinks a flat 1.2 pixels per frame, whatever speed and angle hold.
    y += 1.2;
  }
}

void IEnemy006::act(ObjectList* enemyBullets) {
  if (!onBeat(count, fireInterval)) return;
  // The signed angle from the gun's direction to the player, in radians.
  const PlayerOffset toPlayer = offsetToPlayer(x, y);
  // theta is minus the gun direction, so the expressions below rotate the player offset back by
  // aim. atan2 then gives the gun-to-player angle in radians, from -pi to pi.
  const gmath::SinCos theta = gmath::sinCos(-2.0 * std::numbers::pi * aim);
  const double turn = gmath::atan2(toPlayer.dx * theta.sin + toPlayer.dy * theta.cos,
                                   toPlayer.dx * theta.cos - toPlayer.dy * theta.sin);
  // reach is maxTurn in radians. A player within reach gets the gun snapped exactly onto them;
  // otherwise the gun turns maxTurn toward their side. For example, maxTurn 0.02 gives a reach of
  // about 0.126 rad, so a player 0.5 rad off moves aim by only 0.02 turns.
  const double reach = 2.0 * std::numbers::pi * maxTurn;
  if (-reach <= turn && turn <= reach) {
    // Multiplying by 0.5 / pi converts the radians back into turns.
    aim += turn * 0.5 / std::numbers::pi;
  } else if (turn > 0.0) {
    aim += maxTurn;
  } else {
    aim -= maxTurn;
  }
  const char* picture = redRoses != 0 ? "bullets\\enemy\\rose\\rose_red_mini.png"
                                      : "bullets\\enemy\\rose\\rose_blue_mini.png";
  // The shot leaves along the already updated aim.
  fireBullet(enemyBullets, new ObjectDrawer(picture, 1, 4), x, y, 4.0, bulletSpeed, aim);
}

void IEnemy006::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(startX);
  hasher.add(startY);
  hasher.add(targetX);
  hasher.add(targetY);
  hasher.add(aim);
  hasher.add(bulletSpeed);
  hasher.add(maxTurn);
  hasher.add(fireInterval);
  hasher.add(redRoses);
}
