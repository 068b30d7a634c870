// SPDX-License-Identifier: MIT
// What the mid-boss and the boss share: the even glide between two points,
// their heart bullets, the bullets cleared into cancel rings at a defeat and
// the hit-point bar above the playfield.
#pragma once

class ObjectDrawer;
class ObjectList;

// Where a straight, even glide from (fromX, fromY) to (toX, toY) that began
// at count `start` and arrives `frames` frames later stands at `count`.
struct GlidePoint {
  double x;
  double y;
};
GlidePoint glidePoint(double fromX, double fromY, double toX, double toY, int start, int frames,
                      int count);

// The pink heart bullet, turned along its motion.
ObjectDrawer* newHeartDrawer();

// Every enemy bullet in play turns into a cancel ring and is marked dead.
void cancelEnemyBullets();

// The bosses' hit points as a yellow line into offscreen640x320: from x 130
// to 510 at full health, shrinking to the left.
void drawHitPointBar(double hp, double maxHp);

// Ten falling knives 48 pixels apart across the top, one column always on
// the player's x.
void fireKnifeCurtain(ObjectList* bullets, double speed, double angle);

// The player's x, or the middle of the playfield when nobody is in play.
double playerXForAim();
