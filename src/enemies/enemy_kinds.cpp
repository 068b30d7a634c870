// SPDX-License-Identifier: MIT
#include "enemies/enemy_kinds.h"

#include "core/object_drawer.h"
#include "core/session_globals.h"
#include "enemies/enemy.h"
#include "player/player.h"

// Shared helpers for the enemy kinds. The volley clock compares remainders: with interval 30 and
// first 10 it fires at 10, 40, 70 and so on, and first 40 acts like 10. The other helpers are a
// linear glide, the player's offset, two bullet drawers, and a plain bullet that the base move
// steps in turns.
bool onBeat(int t, int interval, int first) {
  if (interval <= 0) return false;
  return t % interval == first % interval;
}

void glide(Enemy& enemy, int t, double startX, double startY, double targetX, double targetY) {
  // Example: gliding from x 100 to 200, t 5 gives 0.25 x 200 + 0.75 x 100 = 125.
  const double along = t / 20.0;
  const double left = (20 - t) / 20.0;
  enemy.x = along * targetX + left * startX;
  enemy.y = along * targetY + left * startY;
}

PlayerOffset offsetToPlayer(double x, double y) {
  if (inPlay.thePlayer == nullptr) return {0.0, 1.0};
  return {inPlay.thePlayer->getX() - x, inPlay.thePlayer->getY() - y};
}

ObjectDrawer* newKnifeDrawer() {
  return new ObjectDrawer("bullets\\enemy\\knife\\knife_.png", 3, 4);
}

ObjectDrawer* newStarDrawer() { return new StarDrawer("bullets\\enemy\\star\\star_.png"); }

void fireBullet(ObjectList* bullets, ObjectDrawer* drawer, double x, double y, double radius,
                double speed, double angle, double acceleration) {
  bullets->push_back(new Bullet(x, y, radius, speed, acceleration, angle, 0.0, 0, drawer));
}
