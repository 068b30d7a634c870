// SPDX-License-Identifier: MIT
// Pixel work the software renderer does faster by hand, with the very
// same results. Pictures are 32-bit ARGB8888, `pitch` counts pixels.
#pragma once

#include <cstdint>

namespace platform::sdl {

// A picture faded to `opacity` (0..255) and premultiplied: what SDL's
// alpha blend of that picture at that opacity adds to what lies beneath.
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

}  // namespace platform::sdl
