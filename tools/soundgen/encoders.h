// SPDX-License-Identifier: MIT
// Turning rendered samples into the file formats the game loads.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

using Bytes = std::vector<std::uint8_t>;

// 16-bit PCM RIFF/WAVE, mono.
Bytes encodeWav(const std::vector<float>& mono);
// Ogg Vorbis, mono, variable bit rate; the stream serial number is fixed so
// the same samples always give the same bytes.
Bytes encodeOggVorbis(const std::vector<float>& mono, float quality);
// MPEG-1 layer III, joint stereo, constant bit rate, with the LAME tag frame
// so that decoders drop the encoder's delay and padding and play exactly
// `left.size()` samples (loops stay sample-exact).
Bytes encodeMp3(const std::vector<float>& left, const std::vector<float>& right,
                int kilobitsPerSecond);

}  // namespace soundgen
