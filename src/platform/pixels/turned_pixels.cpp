// SPDX-License-Identifier: MIT
#include "platform/pixels/turned_pixels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::pixels {

// Scales the picture by nearest neighbour to width x height, with the masks applied, then turns
// that scaled picture about its centre into a bounding box; offsetX and offsetY place the box
// relative to the scaled picture's top left.
TurnedPixels turnAsSdl(const std::uint32_t* pixels, int pictureWidth, int pictureHeight, int width,
                       int height, double degrees, bool mirrored, std::uint32_t orMask,
                       std::uint32_t xorMask) {
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(width * height));
  // A 16.16 fixed-point step: 100 source pixels to 50 gives 0x20000, and starting at half a step
  // samples source columns 1, 3, 5 and so on.
  const std::uint32_t stepX =
      (static_cast<std::uint32_t>(pictureWidth) << 16) / static_cast<std::uint32_t>(width);
  const std::uint32_t stepY =
      (static_cast<std::uint32_t>(pictureHeight) << 16) / static_cast<std::uint32_t>(height);
  std::uint32_t sourceY = stepY / 2;
  for (int row = 0; row < height; ++row, sourceY += stepY) {
    std::uint32_t sourceX = stepX / 2;
    const std::uint32_t* from =
        &pixels[static_cast<std::size_t>(sourceY >> 16) * static_cast<std::size_t>(pictureWidth)];
    for (int column = 0; column < width; ++column, sourceX += stepX) {
      scaled[static_cast<std::size_t>(row * width + column)] =
          (from[sourceX >> 16] | orMask) ^ xorMask;
    }
  }

  const double centreX = width / 2.0;
  const double centreY = height / 2.0;
  const double angle = degrees * (std::numbers::pi / 180.0);
  const double sine = std::sin(angle);
  const double cosine = std::cos(angle);
  auto turnX = [&](double px, double py) { return px * cosine - py * sine; };
  auto turnY = [&](double px, double py) { return px * sine + py * cosine; };
  // The centres of the four corner pixels, relative to the centre; the box spans the floor and
  // ceiling of their turned extents.
  const double cornersX[4] = {0.5 - centreX, width - 0.5 - centreX, 0.5 - centreX,
                              width - 0.5 - centreX};
  const double cornersY[4] = {0.5 - centreY, 0.5 - centreY, height - 0.5 - centreY,
                              height - 0.5 - centreY};
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (int i = 0; i < 4; ++i) {
    minX = std::min(minX, turnX(cornersX[i], cornersY[i]));
    maxX = std::max(maxX, turnX(cornersX[i], cornersY[i]));
    minY = std::min(minY, turnY(cornersX[i], cornersY[i]));
    maxY = std::max(maxY, turnY(cornersX[i], cornersY[i]));
  }
  int boxX = static_cast<int>(std::floor(minX + centreX));
  int boxY = static_cast<int>(std::floor(minY + centreY));
  int boxW = static_cast<int>(std::ceil(maxX + centreX)) - boxX;
  int boxH = static_cast<int>(std::ceil(maxY + centreY)) - boxY;
  // Turned clockwise on screen: the source is reached turning back.
  double sineBack = -sine;
  double cosineBack = cosine;
  const int quarter = static_cast<int>(degrees / 90);
  // This catches only whole multiples of 90 degrees: 270 gives q = 3, and so does -90 (quarter
  // -1). Odd quarters swap width and height, and all of them use exact factors in place of sin and
  // cos. boxX and boxY keep their general values.
  if (quarter == degrees / 90) {
    // Whole quarter turns: exact sizes and factors, as SDL makes them.
    const int q = ((quarter % 4) + 4) % 4;
    if (q % 2 == 1) {
      boxW = height;
      boxH = width;
      cosineBack = 0;
      sineBack = q == 1 ? -1 : 1;
    } else {
      boxW = width;
      boxH = height;
      cosineBack = q == 0 ? 1 : -1;
      sineBack = 0;
    }
  }
  TurnedPixels turned;
  turned.offsetX = boxX;
  turned.offsetY = boxY;
  turned.width = boxW;
  turned.height = boxH;
  turned.pixels.assign(static_cast<std::size_t>(boxW) * static_cast<std::size_t>(std::max(boxH, 0)),
                       0);
  // 16.16 fixed point, truncated toward zero, as in the scaling step.
  const int fixedSine = static_cast<int>(sineBack * 65536.0);
  const int fixedCosine = static_cast<int>(cosineBack * 65536.0);
  const int fixedCentreX = static_cast<int>(centreX * 65536.0);
  const int fixedCentreY = static_cast<int>(centreY * 65536.0);
  constexpr int kHalf = 1 << 15;
  for (int row = 0; row < boxH; ++row) {
    const double fromX = boxX + 0.5 - centreX;
    const double fromY = boxY + row + 0.5 - centreY;
    // The turned-back source position of the row's first pixel centre, less half a pixel so that
    // shifting right by 16 picks the pixel that contains it.
    int sx = static_cast<int>((fixedCosine * fromX - fixedSine * fromY) + fixedCentreX - kHalf);
    int sy = static_cast<int>((fixedSine * fromX + fixedCosine * fromY) + fixedCentreY - kHalf);
    std::uint32_t* to = &turned.pixels[static_cast<std::size_t>(row * boxW)];
    // One column to the right moves the source position by (cosineBack, sineBack), the inverse
    // turn's column direction.
    for (int column = 0; column < boxW; ++column, sx += fixedCosine, sy += fixedSine) {
      // C++20 defines right shifts of negative values as arithmetic, so positions left of or above
      // the picture become negative.
      int px = sx >> 16;
      const int py = sy >> 16;
      // The mirror flips the source column, so the picture is mirrored before it is turned.
      if (mirrored) px = width - 1 - px;
      // The unsigned comparison rejects both negative and overlarge positions in one test; pixels
      // that miss the source stay 0.
      if (static_cast<unsigned>(px) < static_cast<unsigned>(width) &&
          static_cast<unsigned>(py) < static_cast<unsigned>(height)) {
        to[column] = scaled[static_cast<std::size_t>(py * width + px)];
      }
    }
  }
  return turned;
}

}  // namespace platform::pixels
