// SPDX-License-Identifier: MIT
#include "decoders.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace soundgen {
namespace {

// Decodes audio files into DecodedAudio: interleaved float samples with their channel count and
// rate. MP3 goes through mpg123 and Ogg Vorbis through libvorbisfile, while 16-bit PCM WAVE is
// parsed by hand. decodeAudioFile picks a decoder by file suffix, with WAVE as the fallback.
// measureSeam judges a loop point, comparing the jump from the last frame back to the loop frame
// with the track's own sample-to-sample steps.
std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + std::size_t(i)];
  return value;
}

// Case-sensitive, so a name ending in .MP3 is read as WAVE.
bool hasSuffix(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

DecodedAudio decodeMp3(const std::string& path, std::size_t fromFrame) {
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (handle == nullptr) throw std::runtime_error("cannot start the MP3 decoder for " + path);
  // Gapless decoding trims the encoder's padding, so sample frames count from the real start of
  // the sound.
  mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  mpg123_format_none(handle);
  // Only 44.1 kHz 32-bit float output is accepted, so the buffer below can be read as floats.
  mpg123_format(handle, 44100, MPG123_STEREO | MPG123_MONO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
    mpg123_delete(handle);
    throw std::runtime_error("cannot open " + path);
  }
  long rate = 0;
  int channels = 0, encoding = 0;
  mpg123_getformat(handle, &rate, &channels, &encoding);
  // fromFrame counts sample frames; the scan before seeking makes the position exact.
  if (fromFrame > 0 && (mpg123_scan(handle) != MPG123_OK ||
                        mpg123_seek(handle, static_cast<off_t>(fromFrame), SEEK_SET) < 0)) {
    mpg123_close(handle);
    mpg123_delete(handle);
    throw std::runtime_error("cannot seek in " + path);
  }
  DecodedAudio audio;
  audio.channels = channels;
  audio.sampleRate = static_cast<int>(rate);
  std::vector<float> buffer(16384);
  for (;;) {
    std::size_t done = 0;
    const int result = mpg123_read(handle, reinterpret_cast<unsigned char*>(buffer.data()),
                                   buffer.size() * sizeof(float), &done);
    // Data from each read is kept before the result is checked, so the last partial buffer at
    // MPG123_DONE is not lost; after a format change, reading goes on.
    audio.samples.insert(audio.samples.end(), buffer.begin(),
                         buffer.begin() + static_cast<std::ptrdiff_t>(done / sizeof(float)));
    if (result == MPG123_DONE) break;
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
      mpg123_close(handle);
      mpg123_delete(handle);
      throw std::runtime_error("cannot decode " + path);
    }
  }
  mpg123_close(handle);
  mpg123_delete(handle);
  return audio;
}

DecodedAudio decodeOggVorbis(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error("cannot open " + path);
  const vorbis_info* info = ov_info(&file, -1);
  DecodedAudio audio;
  audio.channels = info->channels;
  audio.sampleRate = static_cast<int>(info->rate);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // Each call yields up to 4096 frames as one array per channel, which are interleaved here into
    // samples.
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames == 0) break;
    if (frames < 0) {
      ov_clear(&file);
      throw std::runtime_error("cannot decode " + path);
    }
    for (long i = 0; i < frames; ++i) {
      for (int c = 0; c < audio.channels; ++c) audio.samples.push_back(pcm[c][i]);
    }
  }
  ov_clear(&file);
  return audio;
}

DecodedAudio decodeWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw std::runtime_error("not a WAVE file: " + path);
  }
  DecodedAudio audio;
  int bits = 0;
  // Chunks are walked by their 8-byte headers (id, then little-endian size); a chunk claiming more
  // bytes than remain ends the walk.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = littleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) break;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      audio.channels = static_cast<int>(littleEndian(bytes, body + 2, 2));
      audio.sampleRate = static_cast<int>(littleEndian(bytes, body + 4, 4));
      bits = static_cast<int>(littleEndian(bytes, body + 14, 2));
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && bits == 16) {
      for (std::size_t i = body; i + 1 < body + size; i += 2) {
        audio.samples.push_back(float(static_cast<std::int16_t>(littleEndian(bytes, i, 2))) /
                                32768.0f);
      }
    }
    // Odd-sized chunks carry a pad byte, which is skipped here.
    at = body + size + (size & 1);
  }
  if (audio.channels == 0 || bits != 16) throw std::runtime_error("unreadable WAVE file: " + path);
  return audio;
}

DecodedAudio decodeAudioFile(const std::string& path) {
  if (hasSuffix(path, ".mp3")) return decodeMp3(path);
  if (hasSuffix(path, ".ogg")) return decodeOggVorbis(path);
  return decodeWav(path);
}

SeamFigures measureSeam(const DecodedAudio& audio, std::size_t loopFrame) {
  const std::size_t channels = std::size_t(audio.channels);
  const std::size_t frames = audio.frames();
  std::vector<double> steps;
  steps.reserve(frames * channels);
  // Steps are the absolute differences between neighbouring frames, per channel.
  for (std::size_t f = 1; f < frames; ++f) {
    for (std::size_t c = 0; c < channels; ++c) {
      steps.push_back(std::abs(double(audio.samples[f * channels + c]) -
                               audio.samples[(f - 1) * channels + c]));
    }
  }
  SeamFigures figures{};
  // Needs at least one frame and loopFrame below frames(). The seam step is the largest
  // per-channel jump from the last frame to the loop frame, the step heard when playback wraps.
  const std::size_t last = frames - 1;
  for (std::size_t c = 0; c < channels; ++c) {
    figures.seamStep =
        std::max(figures.seamStep, std::abs(double(audio.samples[last * channels + c]) -
                                            audio.samples[loopFrame * channels + c]));
  }
  figures.largestStep = steps.empty() ? 0.0 : *std::max_element(steps.begin(), steps.end());
  if (!steps.empty()) {
    // After max_element has run, nth_element may reorder steps. With 1000 steps it places the step
    // at index 990, the 99th percentile, which becomes typicalStep.
    const auto percentile = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), percentile, steps.end());
    figures.typicalStep = *percentile;
  }
  return figures;
}

}  // namespace soundgen
