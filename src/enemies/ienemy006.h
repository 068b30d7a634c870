// The rose gunner of the third toy box: spreads around the box, then sinks,
// turning its gun toward the player by at most maxTurn per shot.
#pragma once

#include "enemies/enemy.h"

class IEnemy006 : public Enemy {
 public:
  IEnemy006(double startX, double targetX, double startY, double targetY, double radius,
            double bulletSpeed, double aim, double maxTurn, ObjectDrawer* drawer, int redRoses);

  void move() override;
  void act(ObjectList* enemyBullets) override;
  void hashState(StateHasher& hasher) override;

  double startX;
  double startY;
  double targetX;
  double targetY;
  // Turns, never wrapped.
  double aim;
  double bulletSpeed;
  double maxTurn;  // turns per shot
  int fireInterval;
  // Non-zero: red roses, else blue.
  int redRoses;
};
