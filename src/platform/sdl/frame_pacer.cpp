// SPDX-License-Identifier: MIT
#include "platform/sdl/frame_pacer.h"

namespace platform::sdl {

FramePacer::FramePacer(std::uint64_t ticksPerSecond, int framesPerSecond)
    : ticksPerSecond_(ticksPerSecond > 0 ? ticksPerSecond : 1),
      framesPerSecond_(framesPerSecond > 0 ? static_cast<std::uint64_t>(framesPerSecond) : 60) {}

// Exact to the tick over any run: whole seconds and the remainder apart, so
// rounding never accumulates and the product never overflows.
std::uint64_t FramePacer::frameStart(std::uint64_t frame) const {
  return origin_ + (frame / framesPerSecond_) * ticksPerSecond_ +
         (frame % framesPerSecond_) * ticksPerSecond_ / framesPerSecond_;
}

std::uint64_t FramePacer::nextFrameStart(std::uint64_t now) {
  const std::uint64_t period = ticksPerSecond_ / framesPerSecond_;
  if (!started_ || now > frameStart(frame_) + kMaxFramesBehind * period) {
    origin_ = now;
    frame_ = 0;
    started_ = true;
  }
  ++frame_;
  return frameStart(frame_);
}

}  // namespace platform::sdl
