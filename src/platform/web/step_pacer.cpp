// SPDX-License-Identifier: MIT
#include "platform/web/step_pacer.h"

#include <cmath>

namespace platform::web {

int StepPacer::stepsAt(double nowMs) {
  if (!started_) {
    started_ = true;
    // The first frame runs one step, and the next is due a step later.
    originMs_ = nowMs - kStepMs;
    done_ = 0;
  }
  const long due = std::lround((nowMs - originMs_) / kStepMs);
  long steps = due - done_;
  if (steps <= 0) return 0;
  if (steps > kMaxStepsAtOnce) {
    steps = kMaxStepsAtOnce;
    originMs_ = nowMs - static_cast<double>(done_ + steps) * kStepMs;
  }
  done_ += steps;
  return static_cast<int>(steps);
}

}  // namespace platform::web
