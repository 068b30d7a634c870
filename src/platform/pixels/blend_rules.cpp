// SPDX-License-Identifier: MIT
#include "platform/pixels/blend_rules.h"

#include <algorithm>
#include <cstddef>

namespace platform::pixels {

const std::array<std::uint8_t, 256 * 256>& byteProducts() {
  // Built on the first call and shared afterwards; entry x * 256 + y is x * y / 255 rounded down,
  // so 200 and 100 give 20000 / 255 = 78.
  static const std::array<std::uint8_t, 256 * 256> products = [] {
    std::array<std::uint8_t, 256 * 256> made{};
    for (std::uint32_t x = 0; x < 256; ++x) {
      for (std::uint32_t y = 0; y < 256; ++y)
        made[x * 256 + y] = static_cast<std::uint8_t>(x * y / 255);
    }
    return made;
  }();
  return products;
}

void fadePicture(const std::uint32_t* source, int sourcePitch, std::uint32_t* faded, int fadedPitch,
                 int width, int height, int opacity) {
  // Clamped so it can serve as a column of the product table.
  const auto fade = static_cast<std::uint32_t>(std::clamp(opacity, 0, 255));
  for (int y = 0; y < height; ++y) {
    // The widening to ptrdiff_t keeps row offsets of large pictures from overflowing int.
    const std::uint32_t* from = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
    std::uint32_t* to = faded + static_cast<std::ptrdiff_t>(y) * fadedPitch;
    for (int x = 0; x < width; ++x) {
      // Large pictures are mostly runs of one colour.
      to[x] = x > 0 && from[x] == from[x - 1] ? to[x - 1] : fadedPixel(from[x], fade);
    }
  }
}

// Each channel becomes the faded source plus what its transparency lets
// through; no sum can carry into the next channel.
void blendFaded(const std::uint32_t* faded, int fadedPitch, std::uint32_t* target, int targetPitch,
                int width, int height) {
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* __restrict from = faded + static_cast<std::ptrdiff_t>(y) * fadedPitch;
    std::uint32_t* __restrict to = target + static_cast<std::ptrdiff_t>(y) * targetPitch;
    // A fully opaque faded pixel leaves 0 through and replaces the target; a fully transparent one
    // is 0 and leaves the target unchanged.
    for (int x = 0; x < width; ++x) to[x] = from[x] + keptThrough(to[x], 255 - (from[x] >> 24));
  }
}

void scaleWhole(const std::uint32_t* source, int sourcePitch, int width, int height,
                std::uint32_t* target, int targetPitch, int factor) {
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
    // Source row y starts target row y * factor; it is filled once and then copied to the factor -
    // 1 rows below it.
    std::uint32_t* first = target + static_cast<std::ptrdiff_t>(y) * factor * targetPitch;
    if (factor == 2) {
      // The factor of 2 gets a direct loop without fill_n.
      for (int x = 0; x < width; ++x) first[2 * x] = first[2 * x + 1] = from[x];
    } else {
      for (int x = 0; x < width; ++x) std::fill_n(first + x * factor, factor, from[x]);
    }
    for (int row = 1; row < factor; ++row) {
      // The target must hold height * factor rows, each of at least width * factor pixels.
      std::copy_n(first, width * factor, first + static_cast<std::ptrdiff_t>(row) * targetPitch);
    }
  }
}

}  // namespace platform::pixels
