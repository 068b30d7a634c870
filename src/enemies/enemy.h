// SPDX-License-Identifier: MIT
// What every hostile body shares: hit points and the score it pays. The
// enemy kinds, toy boxes and bosses derive from it.
//
// Enemies cannot be hurt for their first 45 frames; they touch the player
// with half their radius while shots meet the full one; a kill pays
// scoreValue x sessionState.killMultiplier and raises the multiplier; pictures are always
// drawn upright.
#pragma once

#include <string>

#include "core/stg_object.h"

// The count from which hits do damage.
inline constexpr int kEnemyVulnerableFromCount = 45;

class Enemy : public STGObject {
 public:
  using STGObject::STGObject;
  // Flying along `angle` at a steady speed with hp and maxHp equal: how the
  // stages and toy boxes make most of their enemies.
  Enemy(ObjectDrawer* initialDrawer, double initialX, double initialY, double initialRadius,
        double initialSpeed, double initialAngle, double initialHp, int initialScoreValue);

  // Half the radius: the session tests the enemy against the player's body.
  double hitRadius() override;
  // Damage from count 45 on; at 0 hit points or below (never while NaN) the
  // enemy pays its score, raises the multiplier, explodes and answers true.
  bool onHit(DigitString* score, STGObject* other) override;
  // Upright whatever the heading.
  void draw() const override;
  void hashState(StateHasher& hasher) override;
  // The player's bomb has brought the hit points to 0 or below. An ordinary
  // enemy is only marked dead: no score, no explosion of its own. The bosses
  // run their defeat instead.
  virtual void onBombed() { dead = true; }

  // Points paid when destroyed, before the multiplier.
  int scoreValue = 0;
  // Damage subtracts from it; at 0 or below the enemy is destroyed.
  double hp = 0.0;
  // The hit points at creation; the bosses' gauges read it.
  double maxHp = 0.0;
};

// "bullets\enemy\<kind>\<colour>.png" for kind "mini" or "nano" and colour
// index 0..6 (red, yellow, green, lightblue, blue, purple, gray). An index
// outside 0..6 is taken modulo 7 rather than read past the table.
std::string bulletPicturePath(const std::string& kind, int colourIndex);

// An enemy's own sprite: one frame, period 4.
ObjectDrawer* newEnemyDrawer(const std::string& path);
// A ColorBulletDrawer for a round coloured bullet: kind "mini" or "nano",
// one frame, period 4.
ObjectDrawer* newColorBulletDrawer(const std::string& kind, int colourIndex);

// The direction from (x, y) to the player, in radians and in turns. With no
// player in play it is straight down.
double aimAtPlayerRadians(double x, double y);
double aimAtPlayerTurns(double x, double y);
