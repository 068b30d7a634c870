// SPDX-License-Identifier: MIT
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "synth.h"

namespace soundgen {
namespace {

// One biquad section, direct form I, in doubles.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The K-weighting curve: a high shelf of about +4 dB above 1.5 kHz (the
// head's effect), then a high pass at 38 Hz. Designed for any sample rate
// from the curve's analogue corner frequencies and Qs.
Biquad headShelf(int sampleRate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / sampleRate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad lowCut(int sampleRate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / sampleRate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufsOf(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

// Mean square of the K-weighted signal (summed over channels) in blocks of
// 400 ms that start every 100 ms.
std::vector<double> blockPowers(const std::vector<float>& interleaved, int channels,
                                int sampleRate) {
  const std::size_t frames = interleaved.size() / std::size_t(channels);
  const std::size_t step = std::size_t(sampleRate) / 10;
  const std::size_t blockFrames = 4 * step;
  // Squared weighted samples summed per 100 ms step: each block is 4 steps.
  std::vector<double> stepSums(frames / step, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad shelf = headShelf(sampleRate), cut = lowCut(sampleRate);
    for (std::size_t f = 0; f < stepSums.size() * step; ++f) {
      const double y = cut.process(shelf.process(interleaved[f * std::size_t(channels) + c]));
      stepSums[f / step] += y * y;
    }
  }
  std::vector<double> powers;
  for (std::size_t first = 0; first + 4 <= stepSums.size(); ++first) {
    const double sum =
        stepSums[first] + stepSums[first + 1] + stepSums[first + 2] + stepSums[first + 3];
    powers.push_back(sum / double(blockFrames));
  }
  return powers;
}

double meanOfBlocksAbove(const std::vector<double>& powers, double thresholdLufs,
                         std::size_t& count) {
  double sum = 0.0;
  count = 0;
  for (double power : powers) {
    if (power > 0.0 && lufsOf(power) > thresholdLufs) {
      sum += power;
      ++count;
    }
  }
  return count == 0 ? 0.0 : sum / double(count);
}

}  // namespace

double integratedLoudness(const std::vector<float>& interleaved, int channels, int sampleRate) {
  constexpr double kAbsoluteGate = -70.0;
  constexpr double kRelativeGate = -10.0;
  const std::vector<double> powers = blockPowers(interleaved, channels, sampleRate);
  std::size_t count = 0;
  const double ungated = meanOfBlocksAbove(powers, kAbsoluteGate, count);
  if (count == 0) return -std::numeric_limits<double>::infinity();
  // Blocks under the absolute gate stay out even when the relative one is lower.
  const double threshold = std::max(kAbsoluteGate, lufsOf(ungated) + kRelativeGate);
  const double gated = meanOfBlocksAbove(powers, threshold, count);
  return lufsOf(gated);
}

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          int sampleRate) {
  std::vector<float> interleaved(left.size() * 2);
  for (std::size_t i = 0; i < left.size(); ++i) {
    interleaved[2 * i] = left[i];
    interleaved[2 * i + 1] = right[i];
  }
  return integratedLoudness(interleaved, 2, sampleRate);
}

double shortSoundLoudness(const std::vector<float>& mono, int sampleRate) {
  std::vector<float> padded = mono;
  const std::size_t block = std::size_t(sampleRate) * 4 / 10;
  if (padded.size() < block) padded.resize(block, 0.0f);
  return integratedLoudness(padded, 1, sampleRate);
}

}  // namespace soundgen
