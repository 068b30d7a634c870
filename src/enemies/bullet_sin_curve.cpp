#include "enemies/bullet_sin_curve.h"

#include <cmath>
#include <numbers>

#include "core/state_hash.h"

BulletSinCurve::BulletSinCurve(ObjectDrawer* drawer, double originX, double originY, double radius,
                               double speed, double angle, double wavelength, double amplitude,
                               double wavePhase)
    : Bullet(originX, originY, radius, speed, 0.0, angle, 0.0, 0, drawer),
      wavelength(wavelength),
      amplitude(amplitude),
      wavePhase(wavePhase),
      originX(originX),
      originY(originY) {
  placeAt(0);
}

void BulletSinCurve::move() { placeAt(count); }

void BulletSinCurve::placeAt(int frames) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double along = frames * speed;
  const double aside = amplitude * std::sin(kTurn * (along / wavelength + wavePhase));
  x = originX + along * std::cos(kTurn * angle) + aside * std::cos(kTurn * (angle + 0.25));
  y = originY + along * std::sin(kTurn * angle) + aside * std::sin(kTurn * (angle + 0.25));
}

void BulletSinCurve::hashState(StateHasher& hasher) {
  Bullet::hashState(hasher);
  hasher.add(wavelength);
  hasher.add(amplitude);
  hasher.add(wavePhase);
  hasher.add(originX);
  hasher.add(originY);
}
