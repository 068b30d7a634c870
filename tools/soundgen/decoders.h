// SPDX-License-Identifier: MIT
// Reading the generated files back, to measure what a player will hear.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct DecodedAudio {
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;  // interleaved, -1..1
  std::size_t frames() const { return channels == 0 ? 0 : samples.size() / std::size_t(channels); }
};

// Each throws std::runtime_error naming the file when it cannot be decoded.
// MP3 is decoded gaplessly: the encoder's delay and padding are dropped as
// the LAME tag says. From `fromFrame` on, after a seek, as a looping player
// reads it.
DecodedAudio decodeMp3(const std::string& path, std::size_t fromFrame = 0);
DecodedAudio decodeOggVorbis(const std::string& path);
DecodedAudio decodeWav(const std::string& path);
// By the file's extension.
DecodedAudio decodeAudioFile(const std::string& path);

// How a loop joins: the jump from the last frame to the loop frame against
// the ordinary sample-to-sample steps of the piece.
struct SeamFigures {
  double seamStep;     // largest channel difference between last and loop frame
  double typicalStep;  // 99th percentile of the steps between neighbours
  double largestStep;  // the largest step anywhere in the file
};
SeamFigures measureSeam(const DecodedAudio& audio, std::size_t loopFrame);

}  // namespace soundgen
