// SPDX-License-Identifier: MIT
#include "enemies/bullet_sin_curve.h"

#include <numbers>

#include "core/game_math.h"
#include "core/state_hash.h"

// Recomputes a weaving bullet's position from its count alone. The distance along the heading is
// count times speed, and a sine of that distance pushes the bullet sideways at a right angle to
// the heading. Speed and angle stay fixed. The constructor places it for count 0 at once.
BulletSinCurve::BulletSinCurve(ObjectDrawer* initialDrawer, double initialOriginX,
                               double initialOriginY, double initialRadius, double initialSpeed,
                               double initialAngle, double initialWavelength,
                               double initialAmplitude, double initialWavePhase)
    : Bullet(initialOriginX, initialOriginY, initialRadius, initialSpeed, 0.0, initialAngle, 0.0, 0,
             initialDrawer),
      wavelength(initialWavelength),
      amplitude(initialAmplitude),
      wavePhase(initialWavePhase),
      originX(initialOriginX),
      originY(initialOriginY) {
  placeAt(0);
}

void BulletSinCurve::move() { placeAt(count); }

void BulletSinCurve::placeAt(int frames) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double along = frames * speed;
  // Example: with speed 2, wavelength 40 and wavePhase 0, count 5 gives along 10, a quarter wave,
  // so aside equals the amplitude; count 10 gives half a wave and aside 0.
  const double aside = amplitude * gmath::sin(kTurn * (along / wavelength + wavePhase));
  const gmath::SinCos forward = gmath::sinCos(kTurn * angle);
  const gmath::SinCos sideways = gmath::sinCos(kTurn * (angle + 0.25));
  x = originX + along * forward.cos + aside * sideways.cos;
  y = originY + along * forward.sin + aside * sideways.sin;
}

void BulletSinCurve::hashState(StateHasher& hasher) {
  Bullet::hashState(hasher);
  hasher.add(wavelength);
  hasher.add(amplitude);
  hasher.add(wavePhase);
  hasher.add(originX);
  hasher.add(originY);
}
