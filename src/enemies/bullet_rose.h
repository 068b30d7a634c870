// SPDX-License-Identifier: MIT
// The boss's rose: it circles a flat ellipse (160 across, 54 high) whose
// centre sinks 0.7 pixels a frame, and every 180 frames it blooms from
// radius 5 up to 26 and closes again. Roses leave only at the bottom.
#pragma once

#include <string>

#include "core/stg_object.h"

class BulletRose : public Bullet {
 public:
  // Makes its own RoseDrawer (five frames, period 4) for `path`; starts on
  // the ellipse at baseAngle with the radius of its place in the bloom.
  BulletRose(int initialPhaseOffset, const std::string& path, double initialCentreX,
             double initialCentreY, double initialBaseAngle, double initialAngularRate);

  void move() override;
  // Below y 500 only: never at the sides or the top.
  bool isOutside() override;
  // The drawer picks the picture by the current radius.
  void draw() const override;
  void hashState(StateHasher& hasher) override;

  // The radius held at point r (0..179) of the bloom.
  static double radiusInCycle(int r);

  double baseAngle;  // turns: the place on the ellipse at count 0
  int phaseOffset;   // shifts the bloom
  double centreX;
  double centreY;
  double angularRate;  // turns per frame
};
