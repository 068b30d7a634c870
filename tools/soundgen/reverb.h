// SPDX-License-Identifier: MIT
// The room the music is played in.
#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// A small Schroeder-Moorer room: damped combs in parallel, then allpasses,
// with the right channel's delays a little longer for width.
class Reverb {
 public:
  // `spread` lengthens every delay by that many samples (the right channel).
  explicit Reverb(int spread);

  // One sample in, one sample of the room's answer out.
  double process(double input);

 private:
  struct Comb {
    std::vector<double> line;
    std::size_t position = 0;
    double filtered = 0.0;
  };
  struct Allpass {
    std::vector<double> line;
    std::size_t position = 0;
  };
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
};

}  // namespace soundgen
