// SPDX-License-Identifier: MIT
#include "platform/sdl/music_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform::sdl {
namespace {

// Music whose frame n holds the sample n on the left and -n on the right,
// so every output sample tells which source frame it came from.
class CountingDecoder : public PcmDecoder {
 public:
  CountingDecoder(int frames, int rate) : frames_(frames), rate_(rate) {}
  int sampleRate() const override { return rate_; }
  int read(std::int16_t* out, int frames) override {
    // Short reads on purpose: the seam must not depend on block sizes.
    const int count = std::min({frames, frames_ - position_, 7});
    for (int i = 0; i < count; ++i) {
      out[2 * i] = static_cast<std::int16_t>(position_ + i);
      out[2 * i + 1] = static_cast<std::int16_t>(-(position_ + i));
    }
    position_ += count;
    return count;
  }
  bool seekFrame(std::int64_t frame) override {
    if (frame < 0 || frame > frames_) return false;
    position_ = static_cast<int>(frame);
    return true;
  }

 private:
  int frames_;
  int rate_;
  int position_ = 0;
};

std::vector<int> leftSamples(MusicMixer& mixer, int frames) {
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
  mixer.render(out.data(), frames);
  std::vector<int> left;
  for (int i = 0; i < frames; ++i) {
    left.push_back(out[2 * i]);
    EXPECT_EQ(out[2 * i + 1], -out[2 * i]) << "frame " << i;
  }
  return left;
}

std::vector<int> range(int from, int to) {
  std::vector<int> values;
  for (int i = from; i < to; ++i) values.push_back(i);
  return values;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MusicStreamTest, LoopReturnsToTheExactLoopFrameWithoutAGap) {
  // 1000 frames at 1000 Hz: the loop point 400 ms is frame 400.
  MusicMixer mixer(1000);
  const int music = mixer.add(std::make_unique<CountingDecoder>(1000, 1000));
  mixer.setLoopPointMs(music, 400);
  mixer.play(music, true, true);
  // The seam falls inside one block of output.
  EXPECT_EQ(leftSamples(mixer, 990), range(0, 990));
  EXPECT_EQ(leftSamples(mixer, 20), joined(range(990, 1000), range(400, 410)));
  EXPECT_TRUE(mixer.isPlaying(music));
  // And again at the second pass.
  EXPECT_EQ(leftSamples(mixer, 600), joined(range(410, 1000), range(400, 410)));
}

TEST(MusicStreamTest, OncePlayEndsAfterItsLastFrameAndStartsOverNextTime) {
  MusicMixer mixer(1000);
  const int music = mixer.add(std::make_unique<CountingDecoder>(50, 1000));
  mixer.play(music, false, true);
  EXPECT_EQ(leftSamples(mixer, 60), joined(range(0, 50), std::vector<int>(10, 0)));
  EXPECT_FALSE(mixer.isPlaying(music));
  mixer.play(music, false, false);
  EXPECT_EQ(leftSamples(mixer, 3), range(0, 3));
}

TEST(MusicStreamTest, StoppedMusicResumesWhereItStoppedBesideOtherMusic) {
  MusicMixer mixer(1000);
  const int stage = mixer.add(std::make_unique<CountingDecoder>(1000, 1000));
  const int boss = mixer.add(std::make_unique<CountingDecoder>(1000, 1000));
  mixer.play(stage, true, true);
  EXPECT_EQ(leftSamples(mixer, 100), range(0, 100));
  mixer.stop(stage);
  EXPECT_FALSE(mixer.isPlaying(stage));
  mixer.play(boss, true, true);
  EXPECT_EQ(leftSamples(mixer, 5), range(0, 5));
  mixer.stop(boss);
  mixer.play(stage, true, false);
  EXPECT_EQ(leftSamples(mixer, 5), range(100, 105));
  mixer.play(stage, true, true);
  EXPECT_EQ(leftSamples(mixer, 5), range(0, 5));
}

TEST(MusicStreamTest, VolumeScalesAndUnknownMusicIsIgnored) {
  MusicMixer mixer(1000);
  const int music = mixer.add(std::make_unique<CountingDecoder>(1000, 1000));
  mixer.setVolume(music, 0);
  mixer.play(music, true, true);
  EXPECT_EQ(leftSamples(mixer, 4), std::vector<int>(4, 0));
  mixer.setVolume(music, 255);
  EXPECT_EQ(leftSamples(mixer, 2), range(4, 6));
  mixer.play(7, true, true);
  mixer.stop(-1);
  EXPECT_FALSE(mixer.isPlaying(7));
}

TEST(MusicStreamTest, MusicAtAnotherRateIsResampledToTheDevice) {
  // Half the device's rate: every source frame lasts two output frames.
  MusicMixer mixer(2000);
  const int music = mixer.add(std::make_unique<CountingDecoder>(1000, 1000));
  mixer.play(music, true, true);
  const std::vector<int> left = leftSamples(mixer, 8);
  // Linear steps halfway between neighbouring frames (0, 0.5, 1, ...).
  EXPECT_EQ(left, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
}

}  // namespace
}  // namespace platform::sdl
