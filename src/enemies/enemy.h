// What every hostile body shares: hit points and the score it pays. The
// enemy kinds, toy boxes and bosses derive from it.
#pragma once

#include "session/stg_object.h"

class Enemy : public STGObject {
 public:
  using STGObject::STGObject;

  // Points paid when destroyed, before the multiplier.
  int scoreValue = 0;
  // Damage subtracts from it; at 0 or below the enemy is destroyed.
  double hp = 0.0;
  // The hit points at creation; the bosses' gauges read it.
  double maxHp = 0.0;
};
