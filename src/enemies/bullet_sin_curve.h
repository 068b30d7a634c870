// SPDX-License-Identifier: MIT
// A bullet that weaves along a sine wave around a straight line from its
// origin. Its place is worked out afresh every frame from the distance
// travelled, so nothing accumulates.
#pragma once

#include "core/stg_object.h"

class BulletSinCurve : public Bullet {
 public:
  // Takes the caller's drawer; starts at the wave's offset for distance 0:
  // with wavePhase 0 exactly at the origin, with 0.25 one amplitude to the
  // right of the heading as seen on screen.
  BulletSinCurve(ObjectDrawer* initialDrawer, double initialOriginX, double initialOriginY,
                 double initialRadius, double initialSpeed, double initialAngle,
                 double initialWavelength, double initialAmplitude, double initialWavePhase);

  void move() override;
  void hashState(StateHasher& hasher) override;

  double wavelength;  // pixels along the line per full wave
  double amplitude;   // pixels
  double wavePhase;   // turns at distance 0
  double originX;
  double originY;

 private:
  // x and y after `frames` frames along the line.
  void placeAt(int frames);
};
