// SPDX-License-Identifier: MIT
// The schedule that holds the game at exactly 60 steps per second when the
// display's retrace cannot (a display that is not 60 Hz, or no vsync).
#pragma once

#include <cstdint>

namespace platform::sdl {

class FramePacer {
 public:
  FramePacer(std::uint64_t ticksPerSecond, int framesPerSecond);

  // Called right after a flip at `now`: the tick at which the next frame may
  // begin. A frame that ran late is made up by starting the next ones at
  // once, but never by more than a few frames: after a longer stall (a
  // dragged window, a debugger) the schedule starts afresh from `now`
  // instead of racing to catch up.
  std::uint64_t nextFrameStart(std::uint64_t now);

  // Forget the schedule (after the window changed modes).
  void reset() { started_ = false; }

  static constexpr int kMaxFramesBehind = 3;

 private:
  std::uint64_t frameStart(std::uint64_t frame) const;

  std::uint64_t ticksPerSecond_;
  std::uint64_t framesPerSecond_;
  std::uint64_t origin_ = 0;
  std::uint64_t frame_ = 0;
  bool started_ = false;
};

}  // namespace platform::sdl
