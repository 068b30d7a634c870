// SPDX-License-Identifier: MIT
#include "core/object_drawer.h"

#include <cstdio>
#include <numbers>

#include "assets/graphic_map.h"
#include "core/game_math.h"
#include "core/state_hash.h"
#include "platform/platform.h"

namespace {

// Angles are kept in turns; multiplying by this gives radians.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// "knife_.png" frame 3 -> "knife_03.png": the number goes before the first
// dot, with at least two digits.
std::string numberedPath(const std::string& path, int number) {
  // Only the first dot splits the path. With no dot at all the number is appended, and 3 becomes
  // "03" while 123 stays "123".
  const std::size_t dot = path.find('.');
  const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
  const std::string suffix = dot == std::string::npos ? std::string() : path.substr(dot);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return stem + digits + suffix;
}

void drawCentred(int x, int y, double radians, platform::ImageHandle image) {
  // A picture that failed to load draws nothing.
  if (image == platform::kNoHandle) return;
  platform::graphics().drawImageRotated(x, y, 1.0, radians, image, true);
}

}  // namespace

ObjectDrawer::ObjectDrawer(const std::string& path, int initialFrameCount, int initialPeriod)
    : frameCount(initialFrameCount), owned(true), period(initialPeriod) {
  // A single frame keeps the path unnumbered; a count of 0 or less loads no picture.
  if (initialFrameCount == 1) {
    images.push_back(graphicHandle(path));
    return;
  }
  for (int i = 0; i < initialFrameCount; ++i)
    images.push_back(graphicHandle(numberedPath(path, i)));
}

ObjectDrawer::~ObjectDrawer() = default;

platform::ImageHandle ObjectDrawer::pictureAt(int count) const {
  if (frameCount <= 0 || period <= 0) return platform::kNoHandle;
  // Example: count 10, period 4 and frameCount 3 give (10 / 4) % 3 = 2. A negative count gives a
  // negative index and so no picture.
  const int index = (count / period) % frameCount;
  if (index < 0 || index >= static_cast<int>(images.size())) return platform::kNoHandle;
  return images[static_cast<std::size_t>(index)];
}

void ObjectDrawer::drawAt(int x, int y, double angle, int count) const {
  drawCentred(x, y, (angle - 0.25) * kTwoPi, pictureAt(count));
}

void ObjectDrawer::shown(int, int) {}

void ObjectDrawer::hashState(StateHasher&) const {}

HeartDrawer::HeartDrawer(const std::string& path)
    : ObjectDrawer(path, 3, 4), prevX(0.0), prevY(0.0), first(true) {}

void HeartDrawer::drawAt(int x, int y, double, int count) const {
  if (first) return;
  // Moving straight down (same x, larger y) gives pi/2, which the subtraction turns into no
  // rotation, matching pictures made pointing down.
  const double heading = gmath::atan2(y - prevY, x - prevX);
  drawCentred(x, y, heading - std::numbers::pi / 2.0, pictureAt(count));
}

void HeartDrawer::shown(int x, int y) {
  // Records this frame's position so the next drawAt can take the heading from it.
  first = false;
  prevX = x;
  prevY = y;
}

void HeartDrawer::hashState(StateHasher& hasher) const {
  hasher.add(prevX);
  hasher.add(prevY);
  hasher.add(first);
}

StarDrawer::StarDrawer(const std::string& path) : HeartDrawer(path), spin(0.0) {}

void StarDrawer::drawAt(int x, int y, double, int count) const {
  // Ignores the heart's previous position and first flag, so a star shows from its first frame.
  drawCentred(x, y, (spin - 0.25) * kTwoPi, pictureAt(count));
}

// Adds a fixed step per shown frame and never calls HeartDrawer::shown, so prevX, prevY and first
// keep their constructed values.
void StarDrawer::shown(int, int) { spin += 0.006283185307179587; }

void StarDrawer::hashState(StateHasher& hasher) const {
  HeartDrawer::hashState(hasher);
  hasher.add(spin);
}

void RoseDrawer::drawAt(int x, int y, double radius, int) const {
  // A rose only ever has one of these five radii; any other size shows
  // nothing rather than a picture that does not belong to it.
  int picture;
  // The cast truncates: radius 22.9 shows picture 1, and 4.9 shows nothing.
  switch (static_cast<int>(radius)) {
    case 5:
      picture = 4;
      break;
    case 10:
      picture = 3;
      break;
    case 15:
      picture = 2;
      break;
    case 22:
      picture = 1;
      break;
    case 26:
      picture = 0;
      break;
    default:
      return;
  }
  if (picture >= static_cast<int>(images.size())) return;
  drawCentred(x, y, 0.0, images[static_cast<std::size_t>(picture)]);
}
