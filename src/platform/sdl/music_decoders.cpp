// SPDX-License-Identifier: MIT
// The two music formats: MP3 through libmpg123 (gapless, so the encoder's
// padding never reaches the loop seam) and Ogg Vorbis through libvorbisfile.
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/music_stream.h"

namespace platform::sdl {
namespace {

// Lowercases only the ASCII letters of `text`, so `tail` must already be lowercase: "Song.OGG"
// matches ".ogg".
bool endsWithIgnoringCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char a = text[text.size() - tail.size() + i];
    const char lower = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
    if (lower != tail[i]) return false;
  }
  return true;
}

// The handle is freed only by the destructor, so an open that fails halfway leaves the cleanup to
// it.
class Mpg123Decoder : public PcmDecoder {
 public:
  ~Mpg123Decoder() override {
    if (handle_) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
  }

  bool open(const std::string& path) {
    // A function-local static: mpg123_init runs once, its initialisation is thread-safe, and every
    // later open reuses its result.
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised) return false;
    handle_ = mpg123_new(nullptr, nullptr);
    if (!handle_) return false;
    // FORCE_STEREO decodes mono files as two channels; GAPLESS trims the encoder's delay and
    // padding.
    mpg123_param(handle_, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    // After clearing every accepted format, each supported rate is allowed as signed 16-bit stereo
    // only, matching what PcmDecoder hands out.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
      mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(handle_, path.c_str()) != MPG123_OK) return false;
    // A full scan builds the seek index, so loop seeks land on the exact
    // sample and cost nothing in the audio thread.
    if (mpg123_scan(handle_) != MPG123_OK) return false;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) return false;
    if (channels != 2 || encoding != MPG123_ENC_SIGNED_16) return false;
    rate_ = static_cast<int>(rate);
    return true;
  }

  int sampleRate() const override { return rate_; }

  int read(std::int16_t* out, int frames) override {
    std::size_t done = 0;
    int result = MPG123_NEW_FORMAT;
    // A format notice carries no samples; the samples follow on the next read.
    for (int attempts = 0; result == MPG123_NEW_FORMAT && done == 0 && attempts < 4; ++attempts) {
      // One stereo frame is two 16-bit samples, 4 bytes, so 1024 frames ask for 4096 bytes.
      result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out),
                           static_cast<std::size_t>(frames) * 4, &done);
    }
    // Any other result reads as 0 frames, which callers take as the end of the music.
    if (result != MPG123_OK && result != MPG123_DONE && result != MPG123_NEW_FORMAT) return 0;
    return static_cast<int>(done / 4);
  }

  bool seekFrame(std::int64_t frame) override {
    // With SEEK_SET the offset counts samples per channel, that is frames; a negative result is an
    // error.
    return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
  }

 private:
  mpg123_handle* handle_ = nullptr;
  int rate_ = 44100;
};

class VorbisDecoder : public PcmDecoder {
 public:
  ~VorbisDecoder() override {
    if (open_) ov_clear(&file_);
  }

  bool open(const std::string& path) {
    if (ov_fopen(path.c_str(), &file_) != 0) return false;
    // Set before the checks below, so the destructor still clears a file whose info proves
    // unusable.
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info || info->channels < 1) return false;
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    return true;
  }

  int sampleRate() const override { return rate_; }

  int read(std::int16_t* out, int frames) override {
    int done = 0;
    // A few attempts: a damaged page reads as a hole, not as the end.
    for (int attempts = 0; done < frames && attempts < 64; ++attempts) {
      // Counted in samples; ov_read is asked for twice as many bytes, as little-endian (0), 16-bit
      // (2), signed (1).
      const int wanted = (frames - done) * channels_;
      scratch_.resize(static_cast<std::size_t>(wanted));
      int bitstream = 0;
      const long bytes = ov_read(&file_, reinterpret_cast<char*>(scratch_.data()), wanted * 2, 0, 2,
                                 1, &bitstream);
      if (bytes == OV_HOLE) continue;
      // 0 is the end and other negative values are errors; both stop with the frames gathered so
      // far.
      if (bytes <= 0) break;
      // Bytes to frames: 4096 bytes of a two-channel file are 1024 frames.
      const int got = static_cast<int>(bytes / 2 / channels_);
      for (int i = 0; i < got; ++i) {
        // Only the first two channels are kept; a mono sample goes to both sides.
        const std::int16_t left = scratch_[static_cast<std::size_t>(i * channels_)];
        const std::int16_t right =
            channels_ > 1 ? scratch_[static_cast<std::size_t>(i * channels_ + 1)] : left;
        out[2 * (done + i)] = left;
        out[2 * (done + i) + 1] = right;
      }
      // ov_read may return less than asked, so the loop keeps filling until `frames` are done or
      // 64 reads have passed.
      done += got;
    }
    return done;
  }

  bool seekFrame(std::int64_t frame) override {
    // The position counts samples per channel, that is frames; 0 means success.
    return ov_pcm_seek(&file_, static_cast<ogg_int64_t>(frame)) == 0;
  }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
  int channels_ = 2;
  int rate_ = 44100;
  std::vector<std::int16_t> scratch_;
};

template <typename Decoder>
std::unique_ptr<PcmDecoder> openWith(const std::string& path) {
  auto decoder = std::make_unique<Decoder>();
  if (!decoder->open(path)) return nullptr;
  return decoder;
}

}  // namespace

std::unique_ptr<PcmDecoder> openMusicFile(const std::string& path) {
  // Chosen by extension alone, ignoring case; any other extension gives nullptr without opening
  // the file.
  if (endsWithIgnoringCase(path, ".ogg")) return openWith<VorbisDecoder>(path);
  if (endsWithIgnoringCase(path, ".mp3")) return openWith<Mpg123Decoder>(path);
  return nullptr;
}

}  // namespace platform::sdl
