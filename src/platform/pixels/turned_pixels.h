// SPDX-License-Identifier: MIT
// A picture scaled and turned as SDL's software renderer turns it, for a
// renderer that stands in for SDL's (the page): the same pixels in the
// same place.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::pixels {

struct TurnedPixels {
  std::vector<std::uint32_t> pixels;  // width x height, clear outside the picture
  int width = 0;
  int height = 0;
  // Where the turned box lies from the corner of the unturned drawing.
  int offsetX = 0;
  int offsetY = 0;
};

// The picture (pictureWidth x pictureHeight ARGB pixels) scaled to width x
// height (nearest pixel) and turned by `degrees` clockwise around the centre
// of the drawn size, each pixel of the turned box taking the pixel its
// centre falls on in 16.16 fixed point; mirrored left-right first when
// asked. Each source pixel is or-ed with `orMask` (0xFF000000 ignores its
// alpha) and xor-ed with `xorMask` (0x00FFFFFF inverts its colours).
TurnedPixels turnAsSdl(const std::uint32_t* pixels, int pictureWidth, int pictureHeight, int width,
                       int height, double degrees, bool mirrored, std::uint32_t orMask = 0,
                       std::uint32_t xorMask = 0);

}  // namespace platform::pixels
