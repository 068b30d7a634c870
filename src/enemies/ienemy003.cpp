// SPDX-License-Identifier: MIT
#include "enemies/ienemy003.h"

#include "core/game_math.h"
#include "core/state_hash.h"
#include "enemies/bullet_to_player.h"
#include "enemies/enemy_kinds.h"

// Enemy gets the speed, a base angle of 0.25 and the fixed 50.0 and 200. fireInterval starts at
// 16, and a targetY of -30 becomes 0.
IEnemy003::IEnemy003(double initialStartX, double initialTargetX, double initialStartY,
                     double initialTargetY, double initialRadius, double initialSpeed,
                     ObjectDrawer* initialDrawer, int initialColourIndex)
    : Enemy(initialDrawer, initialStartX, initialStartY, initialRadius, initialSpeed, 0.25, 50.0,
            200),
      startX(initialStartX),
      startY(initialStartY),
      targetX(initialTargetX),
      // A robot never takes its place above the top edge.
      targetY(initialTargetY < 0.0 ? 0.0 : initialTargetY),
      fireInterval(16),
      colourIndex(initialColourIndex) {}

void IEnemy003::move() {
  if (count <= 20) {
    // Through frame 20 glide sets the position from the start to the target point. Nothing is
    // stepped here.
    glide(*this, count, startX, startY, targetX, targetY);
  } else if (count == 21) {
    // It dives at where the player is now and holds still this frame.
    heading = aimAtPlayerRadians(x, y);
  } else {
    // From frame 22 on it steps speed pixels per frame along heading. heading is not changed after
    // frame 21, so the dive is a straight line.
    const gmath::SinCos turn = gmath::sinCos(heading);
    x += turn.cos * speed;
    y += turn.sin * speed;
  }
}

void IEnemy003::act(ObjectList* enemyBullets) {
  // Nothing fires before frame 21, the frame the heading is taken, and 21 is also passed to
  // onBeat.
  if (count < 21 || !onBeat(count, fireInterval, 21)) return;
  enemyBullets->push_back(
      new BulletToPlayer(newColorBulletDrawer("nano", colourIndex % 7), x, y, 2.0, 2.0, 0.02, 60));
  colourIndex += 1;
}

void IEnemy003::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  hasher.add(startX);
  hasher.add(startY);
  hasher.add(targetX);
  hasher.add(targetY);
  hasher.add(heading);
  hasher.add(fireInterval);
  hasher.add(colourIndex);
}
