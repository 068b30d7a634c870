// SPDX-License-Identifier: MIT
#include "platform/sdl/software_pixels.h"

#include <algorithm>

namespace platform::sdl {

void fadePicture(const std::uint32_t* source, int sourcePitch, std::uint32_t* faded, int fadedPitch,
                 int width, int height, int opacity) {
  const auto fade = static_cast<std::uint32_t>(std::clamp(opacity, 0, 255));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
    std::uint32_t* to = faded + static_cast<std::ptrdiff_t>(y) * fadedPitch;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = from[x];
      // Large pictures are mostly runs of one colour.
      if (x > 0 && pixel == from[x - 1]) {
        to[x] = to[x - 1];
        continue;
      }
      const std::uint32_t alpha = (pixel >> 24) * fade / 255;
      std::uint32_t r = (pixel >> 16) & 0xFF;
      std::uint32_t g = (pixel >> 8) & 0xFF;
      std::uint32_t b = pixel & 0xFF;
      if (alpha < 255) {
        r = r * alpha / 255;
        g = g * alpha / 255;
        b = b * alpha / 255;
      }
      to[x] = (alpha << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

// Each channel becomes the faded source plus what its transparency lets
// through. Two channels at a time in one 32-bit word (each product of two
// bytes fits in 16 bits, and no sum can carry into the next channel).
void blendFaded(const std::uint32_t* faded, int fadedPitch, std::uint32_t* target, int targetPitch,
                int width, int height) {
  constexpr std::uint32_t kLow = 0x00FF00FFu;
  constexpr std::uint32_t kOnes = 0x00010001u;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* __restrict from = faded + static_cast<std::ptrdiff_t>(y) * fadedPitch;
    std::uint32_t* __restrict to = target + static_cast<std::ptrdiff_t>(y) * targetPitch;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t through = 255 - (from[x] >> 24);
      std::uint32_t redBlue = (to[x] & kLow) * through;
      std::uint32_t alphaGreen = ((to[x] >> 8) & kLow) * through;
      // x / 255 rounded down, on both halves at once.
      redBlue = ((redBlue + kOnes + ((redBlue >> 8) & kLow)) >> 8) & kLow;
      alphaGreen = ((alphaGreen + kOnes + ((alphaGreen >> 8) & kLow)) >> 8) & kLow;
      to[x] = from[x] + (redBlue | (alphaGreen << 8));
    }
  }
}

void scaleWhole(const std::uint32_t* source, int sourcePitch, int width, int height,
                std::uint32_t* target, int targetPitch, int factor) {
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
    std::uint32_t* first = target + static_cast<std::ptrdiff_t>(y) * factor * targetPitch;
    if (factor == 2) {
      for (int x = 0; x < width; ++x) first[2 * x] = first[2 * x + 1] = from[x];
    } else {
      for (int x = 0; x < width; ++x) std::fill_n(first + x * factor, factor, from[x]);
    }
    for (int row = 1; row < factor; ++row) {
      std::copy_n(first, width * factor, first + static_cast<std::ptrdiff_t>(row) * targetPitch);
    }
  }
}

}  // namespace platform::sdl
