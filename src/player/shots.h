// SPDX-License-Identifier: MIT
// The player's attacks: the fan of seven shots and the laser that grows
// upwards from the player and stops at the first enemy it meets. Both hit
// harder while the player boosts.
#pragma once

#include "core/object_drawer.h"
#include "core/stg_object.h"

class Player;

// One shot of a volley; it deals `damage` and vanishes at the first enemy.
class PBullet : public Bullet {
 public:
  PBullet(double initialX, double initialY, double initialAngle, double initialDamage);

  double power() override;
  // Plays the hit sound and asks to be removed.
  bool onHit(DigitString* score, STGObject* other) override;
  void hashState(StateHasher& hasher) override;

  double damage;
};

// The beam. Its x and y are offsets of the tip from its player, so the beam
// follows the player; while switched on the tip climbs 15 pixels a frame and
// is pulled back to each enemy it touches. Switched off, it neither moves,
// hits nor draws.
class PLaser : public Bullet {
 public:
  explicit PLaser(Player& initialOwner);

  double getX() const override;
  double getY() const override;
  double power() override;
  void move() override;
  // Pulls the tip back to the enemy it touched and shows a spark there;
  // the beam itself stays.
  bool onHit(DigitString* score, STGObject* other) override;
  void draw() const override;
  // True for an enemy whose centre lies between the tip and the player,
  // within the beam's width.
  bool hits(STGObject* other) override;
  void hashState(StateHasher& hasher) override;

  // The tip goes back to the player; the laser sound starts unless it is
  // already playing. Nothing happens while the beam is already on.
  void switchOn();
  void switchOff();

  bool active;
  Player* owner;
  // The beam's pictures while the player boosts.
  PLaserDrawer hyperDrawer;
};

// A volley: seven shots fanned 9 degrees apart around straight up, 15
// pixels a frame, appended to `shots`.
void fireShots(ObjectList& shots, Player& player);
