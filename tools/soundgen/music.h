// SPDX-License-Identifier: MIT
// The game's four pieces of music, composed and rendered by the generator.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "score.h"

namespace soundgen {

// Every piece is levelled to this integrated loudness (LUFS), measured over
// the whole file as a player first hears it.
inline constexpr double kMusicLoudnessTarget = -17.0;

// A piece as written: an intro up to the loop point, then a loop body whose
// end flows back into its start. The intro ends with the same bars as the
// body, so that what sounds at the loop point (release tails, reverb) is the
// same on the first pass and after every return.
struct Composition {
  std::string fileName;
  int loopMs = 0;               // where playback returns to after the end
  double beatsPerMinute = 120;  // used when there is no intro
  double introBeats = 0;
  double bodyBeats = 0;
  Score score;                             // beats counted from the start of the file
  double loudness = kMusicLoudnessTarget;  // LUFS the rendered file is levelled to
};

// Where a piece loops, in samples of the file.
struct MusicPlan {
  std::string fileName;
  int loopMs;
  std::size_t loopSample;    // loopMs at 44.1 kHz, rounded down
  std::size_t totalSamples;  // the length of the file
};

struct StereoSamples {
  std::vector<float> left, right;
};

std::vector<Composition> composeAll();
MusicPlan planOf(const Composition& piece);
std::vector<MusicPlan> musicPlans();
// The whole file's samples, levelled to the piece's loudness, with peaks
// rounded off below -2.5 dBFS so that encoding never clips. With `continuation` > 0 that many
// samples more are rendered as the loop would go on past the end (to check that the loop is
// seamless).
StereoSamples renderMusic(const Composition& piece, std::size_t continuation = 0);

}  // namespace soundgen
