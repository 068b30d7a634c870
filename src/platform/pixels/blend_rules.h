// SPDX-License-Identifier: MIT
// The arithmetic of SDL's software renderer for 32-bit ARGB8888 pictures,
// written once: the desktop's fast paths and the page's renderer both draw
// with it, so both give SDL's own pixels. Plain C++; `pitch` counts pixels.
#pragma once

#include <array>
#include <cstdint>

namespace platform::pixels {

// Each channel of `pixel` times through / 255, rounded down, as SDL's blend
// keeps what lies beneath a source of opacity 255 - through. Two channels
// at a time in one word (each product fits in 16 bits, and
// (x + 1 + (x >> 8)) >> 8 is x / 255 for every such product).
inline std::uint32_t keptThrough(std::uint32_t pixel, std::uint32_t through) {
  constexpr std::uint32_t kLow = 0x00FF00FFu;
  constexpr std::uint32_t kOnes = 0x00010001u;
  std::uint32_t redBlue = (pixel & kLow) * through;
  std::uint32_t alphaGreen = ((pixel >> 8) & kLow) * through;
  redBlue = ((redBlue + kOnes + ((redBlue >> 8) & kLow)) >> 8) & kLow;
  alphaGreen = ((alphaGreen + kOnes + ((alphaGreen >> 8) & kLow)) >> 8) & kLow;
  return redBlue | (alphaGreen << 8);
}

// x * y / 255 for every two bytes, looked up.
const std::array<std::uint8_t, 256 * 256>& byteProducts();

// SDL's general blit of a picture at an opacity, its source half: alpha
// scaled by the opacity, colours premultiplied by the result. What SDL's
// alpha blend of that pixel at that opacity adds to what lies beneath.
inline std::uint32_t fadedPixel(std::uint32_t pixel, std::uint32_t opacity) {
  const std::array<std::uint8_t, 256 * 256>& products = byteProducts();
  const std::uint32_t a = products[(pixel >> 24) * 256 + opacity];
  if (a == 0) return 0;
  if (a == 255) return pixel;
  const std::uint8_t* times = &products[a * 256];
  return (a << 24) | (std::uint32_t{times[(pixel >> 16) & 0xFF]} << 16) |
         (std::uint32_t{times[(pixel >> 8) & 0xFF]} << 8) | times[pixel & 0xFF];
}

// A picture faded to `opacity` (0..255) and premultiplied, pixel by pixel
// as fadedPixel.
void fadePicture(const std::uint32_t* source, int sourcePitch, std::uint32_t* faded, int fadedPitch,
                 int width, int height, int opacity);

// Alpha-blends a picture made by fadePicture onto `target`, exactly as SDL
// blends the original picture at that opacity (only much faster).
void blendFaded(const std::uint32_t* faded, int fadedPitch, std::uint32_t* target, int targetPitch,
                int width, int height);

// Each pixel of the source becomes a `factor` x `factor` square of the
// target.
void scaleWhole(const std::uint32_t* source, int sourcePitch, int width, int height,
                std::uint32_t* target, int targetPitch, int factor);

}  // namespace platform::pixels
