// SPDX-License-Identifier: MIT
#include "platform/web/step_pacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::web::StepPacer;

// Ten seconds of a display at `hertz`, its frames `jitterMs` early and late
// by turns: the steps run, and the most in one frame.
struct DisplayRun {
  long steps = 0;
  int most = 0;
};

DisplayRun runDisplay(double hertz, double jitterMs) {
  StepPacer pacer;
  DisplayRun run;
  const int frames = static_cast<int>(10 * hertz);
  for (int i = 0; i < frames; ++i) {
    const double jitter = (i % 2 == 0 ? 1 : -1) * jitterMs;
    const int steps = pacer.stepsAt(1000.0 + i * 1000.0 / hertz + jitter);
    run.steps += steps;
    run.most = std::max(run.most, steps);
  }
  return run;
}

TEST(StepPacer, SixtyStepsASecondOnAnyDisplay) {
  struct Case {
    double hertz;
    double jitterMs;
    int mostAtOnce;
  };
  const Case cases[] = {{60, 0, 1},  {60, 2, 1}, {144, 0, 1}, {144, 1, 1},
                        {120, 0, 1}, {75, 0, 1}, {30, 0, 2},  {30, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hertz << " Hz, jitter " << c.jitterMs << " ms");
    const DisplayRun run = runDisplay(c.hertz, c.jitterMs);
    EXPECT_NEAR(run.steps, 600, 1);
    EXPECT_EQ(run.most, c.mostAtOnce);
  }
}

// A stall of a second is made up by three steps, as on the desktop, not by
// sixty, and the steps after it come one a frame again.
TEST(StepPacer, CatchesUpAFewStepsAfterAStall) {
  StepPacer pacer;
  double now = 0;
  for (int i = 0; i < 10; ++i, now += StepPacer::kStepMs) EXPECT_EQ(pacer.stepsAt(now), 1);
  now += 1000;
  EXPECT_EQ(pacer.stepsAt(now), 3);
  for (int i = 0; i < 10; ++i) {
    now += StepPacer::kStepMs;
    EXPECT_EQ(pacer.stepsAt(now), 1);
  }
  pacer.reset();
  EXPECT_EQ(pacer.stepsAt(now + 5000), 1);
  EXPECT_EQ(pacer.stepsAt(now + 5000), 0);
}

}  // namespace
