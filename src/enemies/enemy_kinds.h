// SPDX-License-Identifier: MIT
// What the enemy kinds share: their firing clock, the glide by which the
// toy boxes' children take their places, and the plain bullets they fire.
#pragma once

class Enemy;
class ObjectDrawer;
class ObjectList;

// Whether an enemy with a volley every `interval` frames, the first at frame
// `first`, fires at frame t: t mod interval = first mod interval. A clock
// without an interval never fires.
bool onBeat(int t, int interval, int first = 0);

// The toy boxes' children glide in a straight line from their start to their
// target in 20 frames, standing on the target at t 20. Only for t <= 20.
void glide(Enemy& enemy, int t, double startX, double startY, double targetX, double targetY);

// Where the player stands, seen from (x, y). With no player in play it is
// straight below, as the aim is.
struct PlayerOffset {
  double dx;
  double dy;
};
PlayerOffset offsetToPlayer(double x, double y);

// The knife (three frames, turned to its heading) and the spinning star.
ObjectDrawer* newKnifeDrawer();
ObjectDrawer* newStarDrawer();

// Appends a plain bullet at (x, y) flying along `angle` (turns), with no
// angular speed; the bullet owns the drawer.
void fireBullet(ObjectList* bullets, ObjectDrawer* drawer, double x, double y, double radius,
                double speed, double angle, double acceleration = 0.0);
