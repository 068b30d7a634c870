// SPDX-License-Identifier: MIT
#include "platform/pixels/circle_gauge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::pixels {
namespace {

// Where a ray from the centre at `angle` (clockwise from up) leaves the
// rectangle with the given half sizes.
GaugePoint edgePoint(double angle, double halfW, double halfH) {
  const double dx = std::sin(angle);
  const double dy = -std::cos(angle);
  double reach = 1e300;
  if (std::fabs(dx) > 1e-12) reach = std::min(reach, halfW / std::fabs(dx));
  if (std::fabs(dy) > 1e-12) reach = std::min(reach, halfH / std::fabs(dy));
  GaugePoint point;
  point.x = dx * reach;
  point.y = dy * reach;
  point.u = (point.x + halfW) / (2 * halfW);
  point.v = (point.y + halfH) / (2 * halfH);
  return point;
}

}  // namespace

std::vector<GaugePoint> circleGaugeFan(double width, double height, double percent) {
  std::vector<GaugePoint> fan;
  if (!(width > 0) || !(height > 0) || !(percent > 0)) return fan;
  const double turn = 2 * std::numbers::pi;
  const double end = std::min(percent, 100.0) / 100.0 * turn;
  const double halfW = width / 2;
  const double halfH = height / 2;

  // Between the start, the corners and the end the edge is straight, so one
  // triangle per stretch covers the pie exactly.
  const double corner = std::atan2(halfW, halfH);
  std::vector<double> angles = {0.0, corner, turn / 2 - corner, turn / 2 + corner, turn - corner};
  std::erase_if(angles, [end](double a) { return a >= end; });
  angles.push_back(end);

  fan.push_back(GaugePoint{0, 0, 0.5, 0.5});
  for (double angle : angles) fan.push_back(edgePoint(angle, halfW, halfH));
  return fan;
}

double gaugeEnd(double percent) { return std::min(percent, 100.0) / 100.0 * 2 * std::numbers::pi; }

bool gaugeCovers(int column, int row, int width, int height, double end) {
  const double dx = column + 0.5 - width / 2.0;
  const double dy = row + 0.5 - height / 2.0;
  double angle = std::atan2(dx, -dy);
  if (angle < 0) angle += 2 * std::numbers::pi;
  return angle < end;
}

}  // namespace platform::pixels
