// SPDX-License-Identifier: MIT
// Chill, the mid-boss at the end of the aisle. She flies in, runs a
// 1260-frame cycle of a closing ring, sweeping arms and familiars while she
// moves between fixed points, turns to sine hearts and a knife curtain at
// 1500 hit points, and her defeat gives an extra life and ends the first
// half. Hits count only at 91 % and only in two windows of time.
#pragma once

#include "core/object_drawer.h"
#include "enemies/enemy.h"

class BossMiddle : public Enemy {
 public:
  BossMiddle(bool* stageDone, double initialX, double initialY, double initialRadius);

  void move() override;
  // Patterns, familiars, the phase change and the multiplier's decay.
  void act(ObjectList* enemyBullets) override;
  // True only on the defeat, which clears the bullets first.
  bool onHit(DigitString* score, STGObject* other) override;
  // A bomb that finishes her runs the same defeat: without it the first
  // half would never end.
  void onBombed() override;
  void draw() const override;
  // Keeps where she was drawn, so the next picture shows how she moved.
  void shown() override;
  void hashState(StateHasher& hasher) override;

  bool* stageDoneFlag;
  double fromX;
  double fromY;
  double aim = 0.0;  // turns
  bool phase2 = false;
  int phase2Start = 0;
  ObjectDrawer spriteFront;
  ObjectDrawer spriteRight;
  ObjectDrawer spriteLeft;
  double prevX;
  double prevY;
  int glideStart = 0;
  CutInDrawer cutIn;

 private:
  void startGlide();
  void glideTo(double toX, double toY, int frames);
  void moveFirstPhase();
  void moveSecondPhase();
  void actFirstPhase(ObjectList* enemyBullets);
  void actSecondPhase(ObjectList* enemyBullets);
  void fireRing(ObjectList* enemyBullets, int t);
  void fireArms(ObjectList* enemyBullets, int t);
  void releaseFamiliars(int t);
  // The extra life, "Extended!!", the end of the first half, the points and
  // the big explosion.
  void payDefeat(DigitString& score);
};
