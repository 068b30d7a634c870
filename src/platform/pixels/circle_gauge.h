// SPDX-License-Identifier: MIT
// The shape of a circular gauge: the part of a picture inside a pie that
// grows clockwise from 12 o'clock.
#pragma once

#include <vector>

namespace platform::pixels {

struct GaugePoint {
  double x = 0;  // relative to the picture's centre, y downward
  double y = 0;
  double u = 0;  // texture position, 0..1
  double v = 0;
};

// A triangle fan: the centre first, then points along the picture's edge in
// clockwise order. The fan covers exactly `percent` (0..100) of the full
// turn, clipped to the width x height picture. Empty when nothing shows.
std::vector<GaugePoint> circleGaugeFan(double width, double height, double percent);

// The angle the gauge reaches at `percent`, clockwise from 12 o'clock, in
// radians (a whole turn at 100 or more).
double gaugeEnd(double percent);

// Whether the pixel (column, row) of a width x height picture is inside the
// pie up to `end`, measured at the pixel's centre: the fan's pixels, for a
// renderer that fills it pixel by pixel.
bool gaugeCovers(int column, int row, int width, int height, double end);

}  // namespace platform::pixels
