// SPDX-License-Identifier: MIT
// The loudness meter against the reference signals every R128 meter must
// read alike: sines of known level, the K-weighting's shape, and the gates.
#include "loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth.h"

namespace {

constexpr int kRate = 44100;

// A sine of `frequency` at `dbfs` peak level, `seconds` long.
std::vector<float> sine(double frequency, double dbfs, double seconds) {
  const double amplitude = std::pow(10.0, dbfs / 20.0);
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        static_cast<float>(amplitude * std::sin(2 * soundgen::kPi * frequency * i / kRate));
  }
  return samples;
}

// Stretches of 1 kHz sine at the given levels, one after the other, in both
// channels.
std::vector<float> stereoSteps(const std::vector<std::pair<double, double>>& levelsAndSeconds) {
  std::vector<float> interleaved;
  for (const auto& [dbfs, seconds] : levelsAndSeconds) {
    for (float s : sine(1000, dbfs, seconds)) interleaved.insert(interleaved.end(), {s, s});
  }
  return interleaved;
}

TEST(Loudness, FullScaleSineReadsAsBroadcastMetersReadIt) {
  // A full-scale 1 kHz sine in one channel is -3.01 LUFS.
  EXPECT_NEAR(soundgen::integratedLoudness(sine(1000, 0, 5), 1, kRate), -3.01, 0.02);
  // In both channels of a stereo pair at -23 dBFS: -23 LUFS.
  const auto tone = sine(1000, -23, 20);
  EXPECT_NEAR(soundgen::integratedLoudness(tone, tone, kRate), -23.0, 0.05);
}

TEST(Loudness, WeightsFrequenciesLikeTheKCurve) {
  // Against 1 kHz, as an independent R128 meter reads the same sines.
  const double reference = soundgen::integratedLoudness(sine(1000, -6, 10), 1, kRate);
  const struct { double frequency, relative; } cases[] = {{50, -4.7}, {100, -1.9}, {10000, 3.3}};
  for (const auto& c : cases) {
    EXPECT_NEAR(soundgen::integratedLoudness(sine(c.frequency, -6, 10), 1, kRate) - reference,
                c.relative, 0.15)
        << c.frequency << " Hz";
  }
}

TEST(Loudness, GatesLeaveOutQuietPassagesAndSilence) {
  // The level steps of the EBU's conformance signals: quiet stretches under
  // the relative gate and silence under the absolute one do not count.
  EXPECT_NEAR(
      soundgen::integratedLoudness(stereoSteps({{-36, 10}, {-23, 60}, {-36, 10}}), 2, kRate), -23.0,
      0.1);
  EXPECT_NEAR(soundgen::integratedLoudness(
                  stereoSteps({{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}), 2, kRate),
              -23.0, 0.1);
  std::vector<float> silentTail = stereoSteps({{-23, 20}});
  silentTail.resize(silentTail.size() * 3, 0.0f);
  EXPECT_NEAR(soundgen::integratedLoudness(silentTail, 2, kRate), -23.0, 0.05);
  EXPECT_TRUE(std::isinf(soundgen::integratedLoudness(std::vector<float>(kRate, 0.0f), 1, kRate)));
  // Shorter than one 400 ms block: nothing to measure, unless padded.
  const auto click = sine(1000, -6, 0.2);
  EXPECT_TRUE(std::isinf(soundgen::integratedLoudness(click, 1, kRate)));
  EXPECT_NEAR(soundgen::shortSoundLoudness(click, kRate), -9.03 + 10 * std::log10(0.5), 0.1);
}

}  // namespace
