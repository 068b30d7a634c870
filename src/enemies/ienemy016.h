// The boss's wave fairy: every 4 frames two mirrored sine-wave bullets at
// the player, crossing where the player stood.
#pragma once

#include "enemies/enemy.h"

class IEnemy016 : public Enemy {
 public:
  // Angle 0.25, everything else 0: the boss sets the fields.
  IEnemy016();

  void act(ObjectList* enemyBullets) override;
};
