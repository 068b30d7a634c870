// SPDX-License-Identifier: MIT
// How many steps of the game a frame of the browser runs: 60 a second
// whatever the display's refresh rate. The browser calls back at each of
// the display's frames, at vertical-retrace times; a step is due when the
// time since the start, counted in steps, passes the next whole step
// (rounded, so a 60 Hz display's jitter never gives 0 then 2).
#pragma once

namespace platform::web {

class StepPacer {
 public:
  static constexpr double kStepMs = 1000.0 / 60.0;
  // After a stall (a hidden tab, a slow frame) at most this many steps are
  // run at once; the schedule then starts afresh instead of racing.
  static constexpr int kMaxStepsAtOnce = 3;

  // The steps to run at `nowMs` (a frame's time on the page's clock).
  int stepsAt(double nowMs);
  // Forget the schedule (the page was hidden): the next frame runs one step.
  void reset() { started_ = false; }

 private:
  bool started_ = false;
  double originMs_ = 0;
  long done_ = 0;
};

}  // namespace platform::web
