// SPDX-License-Identifier: MIT
#include "reverb.h"

#include <array>

namespace soundgen {

// Each delay line holds its base length plus `spread` samples, so a spread of 0 gives combs of
// 1116 to 1491 samples and a spread of 23 gives 1139 to 1514.
Reverb::Reverb(int spread) {
  const std::array<int, 6> combLengths = {1116, 1188, 1277, 1356, 1422, 1491};
  const std::array<int, 3> allpassLengths = {556, 441, 341};
  for (int length : combLengths) {
    combs_.push_back({std::vector<double>(std::size_t(length + spread))});
  }
  for (int length : allpassLengths) {
    allpasses_.push_back({std::vector<double>(std::size_t(length + spread))});
  }
}

double Reverb::process(double input) {
  double out = 0.0;
  for (Comb& comb : combs_) {
    const double delayed = comb.line[comb.position];
    // The damping is a one-pole lowpass inside the feedback loop, mixing 70% of the sample leaving
    // the line with 30% of the last filtered value. The 0.8 gain on the next line keeps each
    // comb's echo decaying.
    comb.filtered = delayed * 0.7 + comb.filtered * 0.3;
    comb.line[comb.position] = input + comb.filtered * 0.8;
    if (++comb.position == comb.line.size()) comb.position = 0;
    out += delayed;
  }
  for (Allpass& allpass : allpasses_) {
    const double delayed = allpass.line[allpass.position];
    allpass.line[allpass.position] = out + delayed * 0.5;
    if (++allpass.position == allpass.line.size()) allpass.position = 0;
    // The allpass stores its input plus half of the delayed sample and outputs the delayed sample
    // minus its input.
    out = delayed - out;
  }
  // The six comb outputs are summed, so dividing by the comb count keeps the output level near the
  // input's.
  return out / double(combs_.size());
}

}  // namespace soundgen
