// SPDX-License-Identifier: MIT
// The game's own music files, when the build has made them: the loop seam
// of the real decoders is sample-exact.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/sdl/music_stream.h"

namespace platform::sdl {
namespace {

// A game file relative to QM_GAME_DIR, with the loop point in milliseconds that the mixer is given
// for it.
struct MusicFile {
  const char* path;
  int loopMs;
};

bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Reads stereo frames in blocks of up to 4096 until read returns 0 or less. Each frame is two
// int16 samples, left then right, so got frames copy 2 * got values.
std::vector<std::int16_t> decodeAll(PcmDecoder& decoder) {
  std::vector<std::int16_t> all;
  std::vector<std::int16_t> block(2 * 4096);
  for (int got; (got = decoder.read(block.data(), 4096)) > 0;) {
    all.insert(all.end(), block.begin(), block.begin() + 2 * got);
  }
  return all;
}

TEST(MusicFileTest, LoopingPlayGoesFromTheLastSampleStraightToTheLoopPoint) {
  // A file the build did not make is skipped. The whole test is skipped only when none of them
  // exist.
  const MusicFile files[] = {{"sound/BGM/demo01.mp3", 21102},
                             {"sound/BGM/CLOCK_END.mp3", 12000},
                             {"sound/SE/bomb.ogg", 100}};
  int checked = 0;
  for (const MusicFile& file : files) {
    const std::string path = std::string(QM_GAME_DIR) + "/" + file.path;
    if (!exists(path)) continue;
    SCOPED_TRACE(file.path);
    auto reference = openMusicFile(path);
    ASSERT_NE(reference, nullptr);
    const int rate = reference->sampleRate();
    const std::vector<std::int16_t> whole = decodeAll(*reference);
    const std::size_t frames = whole.size() / 2;
    // The product is taken in size_t before dividing, so nothing is truncated early; for example
    // 12000 ms at 44100 Hz gives 12000 * 44100 / 1000 = 529200 frames.
    const std::size_t loopFrame = static_cast<std::size_t>(file.loopMs) * rate / 1000;
    ASSERT_LT(loopFrame, frames);

    MusicMixer mixer(rate);
    const int music = mixer.add(openMusicFile(path));
    mixer.setLoopPointMs(music, file.loopMs);
    mixer.play(music, true, true);
    const std::size_t extra = 3000;
    // The render covers the file once through plus 3000 frames, all of which must come from just
    // after the loop point.
    std::vector<std::int16_t> played(2 * (frames + extra));
    for (std::size_t done = 0; done < frames + extra;) {
      // The final block is shorter when frames + extra is not a multiple of 1024.
      const std::size_t block = std::min<std::size_t>(1024, frames + extra - done);
      mixer.render(played.data() + 2 * done, static_cast<int>(block));
      done += block;
    }
    for (std::size_t i = 0; i < 2 * frames; ++i) {
      ASSERT_EQ(played[i], whole[i]) << "sample " << i << " of the first pass";
    }
    for (std::size_t i = 0; i < 2 * extra; ++i) {
      // Past the end, output sample 2 * frames + i must equal the reference at 2 * loopFrame + i:
      // no gap and no repeated frame at the seam.
      ASSERT_EQ(played[2 * frames + i], whole[2 * loopFrame + i]) << "sample " << i << " after";
    }
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "the build has not made the music files";
}

}  // namespace
}  // namespace platform::sdl
