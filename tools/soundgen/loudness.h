// SPDX-License-Identifier: MIT
// Integrated loudness as broadcasters measure it (ITU-R BS.1770, EBU R128):
// K-weighted mean square over 400 ms blocks, gated at -70 LUFS and 10 LU
// under the ungated level.
#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// LUFS of interleaved samples with `channels` channels (1 or 2, each
// weighted 1) at `sampleRate`. -inf when no block passes the gates (silence,
// or less than 400 ms of sound).
double integratedLoudness(const std::vector<float>& interleaved, int channels, int sampleRate);
// The same for a stereo pair.
double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          int sampleRate);

// A short mono sound as heard once: padded with silence to one whole
// 400 ms block, so that effects shorter than a block can be measured too.
double shortSoundLoudness(const std::vector<float>& mono, int sampleRate);

}  // namespace soundgen
