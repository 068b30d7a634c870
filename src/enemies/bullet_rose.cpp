// SPDX-License-Identifier: MIT
#include "enemies/bullet_rose.h"

#include <numbers>

#include "core/game_math.h"
#include "core/object_drawer.h"
#include "core/state_hash.h"

namespace {

// Places a rose by formula from its count each frame instead of stepping it. It sits on an ellipse
// with half-axes 160 and 54 around a centre that sinks 0.7 pixels a frame. Its radius steps
// through a 180-frame bloom shifted by phaseOffset. The constructor sets the starting radius
// directly, so a rose born mid-step is right at once; move rewrites it only where a step begins.
constexpr int kBloomFrames = 180;
constexpr double kHalfWidth = 160.0;
constexpr double kHalfHeight = 54.0;
constexpr double kSinkPerFrame = 0.7;

// Keeps the place in 0..179 even for negative sums: -1 gives ((-1 % 180) + 180) % 180 = 179.
int placeInBloom(int frames) { return ((frames % kBloomFrames) + kBloomFrames) % kBloomFrames; }

}  // namespace

BulletRose::BulletRose(int initialPhaseOffset, const std::string& path, double initialCentreX,
                       double initialCentreY, double initialBaseAngle, double initialAngularRate)
    : Bullet(initialCentreX + kHalfWidth * gmath::cos(2.0 * std::numbers::pi * initialBaseAngle),
             initialCentreY + kHalfHeight * gmath::sin(2.0 * std::numbers::pi * initialBaseAngle),
             radiusInCycle(placeInBloom(initialPhaseOffset)), 0.0, 0.0, 0.0, 0.0, 0,
             new RoseDrawer(path, 5, 4)),
      baseAngle(initialBaseAngle),
      phaseOffset(initialPhaseOffset),
      centreX(initialCentreX),
      centreY(initialCentreY),
      angularRate(initialAngularRate) {}

// Example: r 145 holds 26, the peak, and r 0 to 109 hold 5.
double BulletRose::radiusInCycle(int r) {
  if (r < 110) return 5.0;
  if (r < 120) return 10.0;
  if (r < 130) return 15.0;
  if (r < 140) return 22.0;
  if (r < 150) return 26.0;
  if (r < 160) return 22.0;
  if (r < 170) return 15.0;
  return 10.0;
}

void BulletRose::move() {
  const int t = count;
  const double a = 2.0 * std::numbers::pi * (t * angularRate + baseAngle);
  const gmath::SinCos turn = gmath::sinCos(a);
  x = centreX + kHalfWidth * turn.cos;
  y = centreY + kSinkPerFrame * t + kHalfHeight * turn.sin;
  // The radius changes only where a step of the bloom begins and holds
  // between steps.
  const int r = placeInBloom(t + phaseOffset);
  // At r 115 nothing is written, so the 10 set at r 110 holds.
  if (r == 0 || (r >= 110 && r % 10 == 0)) radius = radiusInCycle(r);
}

bool BulletRose::isOutside() { return y > 500.0; }

void BulletRose::draw() const {
  if (drawer != nullptr) drawer->drawAt(static_cast<int>(x), static_cast<int>(y), radius, count);
}

void BulletRose::hashState(StateHasher& hasher) {
  Bullet::hashState(hasher);
  hasher.add(baseAngle);
  hasher.add(phaseOffset);
  hasher.add(centreX);
  hasher.add(centreY);
  hasher.add(angularRate);
}
