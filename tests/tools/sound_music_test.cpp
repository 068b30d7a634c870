// SPDX-License-Identifier: MIT
// The four pieces of music: exact length after decoding, no clipping, loops
// that join without a click, and one loudness for all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "decoders.h"
#include "loudness.h"
#include "music.h"

namespace {

const std::string kMusicDir = std::string(QM_GAME_DIR) + "/sound/BGM/";

// The largest step between neighbouring samples within `span` frames of
// `frame`: what the music itself does around a point.
double localLargestStep(const soundgen::DecodedAudio& audio, std::size_t from, std::size_t to) {
  double largest = 0.0;
  const auto channels = std::size_t(audio.channels);
  for (std::size_t f = from + 1; f < to; ++f) {
    for (std::size_t c = 0; c < channels; ++c) {
      largest = std::max(largest, std::abs(double(audio.samples[f * channels + c]) -
                                           audio.samples[(f - 1) * channels + c]));
    }
  }
  return largest;
}

TEST(MusicFiles, DecodeToTheirPlannedLengthWithoutClippingAndLoopWithoutAClick) {
  const auto plans = soundgen::musicPlans();
  ASSERT_EQ(plans.size(), 4u);
  for (const auto& plan : plans) {
    SCOPED_TRACE(plan.fileName);
    const auto audio = soundgen::decodeMp3(kMusicDir + plan.fileName);
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.sampleRate, 44100);
    ASSERT_EQ(audio.frames(), plan.totalSamples);
    EXPECT_EQ(plan.loopSample, std::size_t(plan.loopMs) * 441 / 10);
    EXPECT_LT(plan.loopSample + 10 * 44100, plan.totalSamples) << "the loop body is at least 10 s";

    double peak = 0.0;
    for (float s : audio.samples) peak = std::max(peak, double(std::abs(s)));
    EXPECT_LT(peak, 0.95);
    EXPECT_GT(peak, 0.3) << "not levelled";

    // Playback jumps from the last frame to the loop frame: that jump must be
    // no bigger than the steps the music makes on either side of it.
    const auto seam = soundgen::measureSeam(audio, plan.loopSample);
    constexpr std::size_t kSpan = 2048;
    const double around =
        std::max(localLargestStep(audio, audio.frames() - kSpan, audio.frames()),
                 localLargestStep(audio, plan.loopSample, plan.loopSample + kSpan));
    EXPECT_LE(seam.seamStep, around);
    EXPECT_LE(seam.seamStep, seam.typicalStep * 1.5);

    // The player seeks to the loop point: it must land on the same samples.
    const auto fromLoop = soundgen::decodeMp3(kMusicDir + plan.fileName, plan.loopSample);
    ASSERT_EQ(fromLoop.frames(), plan.totalSamples - plan.loopSample);
    double seekError = 0.0;
    for (std::size_t i = 0; i < 2 * 4096; ++i) {
      seekError = std::max(seekError, std::abs(double(fromLoop.samples[i]) -
                                               audio.samples[plan.loopSample * 2 + i]));
    }
    EXPECT_LT(seekError, 1e-3);
  }
}

TEST(MusicFiles, AreLevelledToOneLoudnessWithTheEndingNoLouder) {
  // The level every piece is mixed to (LUFS, as a player hears the file).
  constexpr double kTarget = -17.0;
  std::map<std::string, double> loudness;
  for (const auto& plan : soundgen::musicPlans()) {
    const auto audio = soundgen::decodeMp3(kMusicDir + plan.fileName);
    loudness[plan.fileName] =
        soundgen::integratedLoudness(audio.samples, audio.channels, audio.sampleRate);
    EXPECT_NEAR(loudness[plan.fileName], kTarget, 1.0) << plan.fileName;
  }
  ASSERT_EQ(loudness.size(), 4u);
  for (const char* piece : {"demo01.mp3", "CLOCK.mp3", "boss_bgm.mp3"}) {
    EXPECT_LE(loudness.at("CLOCK_END.mp3"), loudness.at(piece)) << "the lullaby against " << piece;
  }
}

TEST(MusicScores, TheBossPieceIsTheBusiest) {
  // Not louder than the others, so stronger by what it plays: more notes a
  // second in its loop than any other piece.
  std::map<std::string, double> notesPerSecond;
  for (const auto& piece : soundgen::composeAll()) {
    const auto plan = soundgen::planOf(piece);
    int notes = 0;
    for (const auto& event : piece.score.events()) {
      if (event.beat >= piece.introBeats && event.beat < piece.introBeats + piece.bodyBeats) {
        ++notes;
      }
    }
    notesPerSecond[piece.fileName] = notes * 44100.0 / double(plan.totalSamples - plan.loopSample);
  }
  for (const auto& [name, rate] : notesPerSecond) {
    if (name != "boss_bgm.mp3") {
      EXPECT_GT(notesPerSecond.at("boss_bgm.mp3"), rate * 1.2) << name;
    }
  }
}

// Before encoding the join is exact: what the file holds from the loop
// point on is what would follow its last sample.
TEST(MusicRendering, ContinuesAfterTheEndExactlyAsFromTheLoopPoint) {
  for (const auto& piece : soundgen::composeAll()) {
    SCOPED_TRACE(piece.fileName);
    const auto plan = soundgen::planOf(piece);
    constexpr std::size_t kCheck = 44100;
    const auto samples = soundgen::renderMusic(piece, kCheck);
    double largestDifference = 0.0;
    for (std::size_t k = 0; k < kCheck; ++k) {
      largestDifference = std::max({largestDifference,
                                    std::abs(double(samples.left[plan.totalSamples + k]) -
                                             samples.left[plan.loopSample + k]),
                                    std::abs(double(samples.right[plan.totalSamples + k]) -
                                             samples.right[plan.loopSample + k])});
    }
    EXPECT_LT(largestDifference, 1e-3);
  }
}

}  // namespace
