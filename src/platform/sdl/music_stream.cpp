// SPDX-License-Identifier: MIT
#include "platform/sdl/music_stream.h"

#include <algorithm>
#include <utility>

namespace platform::sdl {
namespace {

// Frames decoded per refill; block_ holds twice as many samples.
constexpr int kBlockFrames = 1024;
// 1.0 in 16.16 fixed point.
constexpr std::uint32_t kOne = 65536;

}  // namespace

MusicStream::MusicStream(std::unique_ptr<PcmDecoder> decoder, int outputRate)
    : decoder_(std::move(decoder)), outputRate_(outputRate > 0 ? outputRate : 44100) {
  block_.resize(2 * kBlockFrames);
  const int sourceRate = decoder_->sampleRate() > 0 ? decoder_->sampleRate() : outputRate_;
  // The source-to-output rate ratio in 16.16: 22050 into 44100 gives 32768, half a source frame
  // per output frame. A missing source rate counts as equal, 65536.
  step_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(sourceRate) * kOne) /
                                     static_cast<std::uint64_t>(outputRate_));
  // A step of 0 would never advance through the source.
  if (step_ == 0) step_ = 1;
}

void MusicStream::setLoopPointMs(int milliseconds) {
  // Multiplied before dividing, in 64 bits: 1500 ms at 44100 Hz gives frame 66150. Negative times
  // clamp to 0.
  loopFrame_ = static_cast<std::int64_t>(std::max(milliseconds, 0)) * decoder_->sampleRate() / 1000;
}

void MusicStream::setVolume(int volume) { volume_ = std::clamp(volume, 0, 255); }

void MusicStream::play(bool looping, bool fromTop) {
  looping_ = looping;
  // A stream that has never started, or that finished a single play, starts from the top even when
  // asked to resume; a failed seek leaves it stopped.
  if (fromTop || !primed_) {
    if (!rewind(0)) return;
    // Makes the next mixInto load previous_ and current_ from the new position.
    primed_ = false;
  }
  playing_ = true;
}

bool MusicStream::rewind(std::int64_t frame) {
  // Drops decoded frames of the old position so none play after the seek.
  blockFrames_ = 0;
  blockPosition_ = 0;
  return decoder_->seekFrame(frame);
}

bool MusicStream::refill() {
  blockPosition_ = 0;
  // A negative count from the decoder is taken as the end.
  blockFrames_ = std::max(decoder_->read(block_.data(), kBlockFrames), 0);
  return blockFrames_ > 0;
}

bool MusicStream::nextSourceFrame(std::int16_t& left, std::int16_t& right) {
  if (blockPosition_ >= blockFrames_ && !refill()) {
    // The end of the file: a loop goes on from the loop point (or the top,
    // when the loop point lies past the end); a single play is over.
    if (!looping_) return false;
    // Tries the loop point first, then the top; when neither yields a frame, as for an empty file,
    // the play ends.
    if (!(rewind(loopFrame_) && refill()) && !(rewind(0) && refill())) return false;
  }
  left = block_[2 * blockPosition_];
  right = block_[2 * blockPosition_ + 1];
  ++blockPosition_;
  return true;
}

void MusicStream::mixInto(std::int32_t* mix, int frames) {
  if (!playing_) return;
  if (!primed_) {
    if (!nextSourceFrame(previous_[0], previous_[1])) {
      playing_ = false;
      return;
    }
    // A one-frame file has no second frame, so current_ repeats previous_ and the play ends after
    // one step.
    drained_ = !nextSourceFrame(current_[0], current_[1]);
    if (drained_) {
      current_[0] = previous_[0];
      current_[1] = previous_[1];
    }
    fraction_ = 0;
    primed_ = true;
  }
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      const std::int64_t from = previous_[c];
      const std::int64_t to = current_[c];
      // Linear interpolation in 64 bits, so the product cannot overflow: from 100 to 200 at
      // fraction 16384, a quarter, gives 125.
      const std::int64_t sample = from + ((to - from) * fraction_) / kOne;
      // Summed in 32 bits so several streams can pass the 16-bit range before render clamps.
      mix[2 * i + c] += static_cast<std::int32_t>((sample * volume_) / 255);
    }
    fraction_ += step_;
    // A step above 65536 can pass more than one source frame per output frame, hence a loop.
    while (fraction_ >= kOne) {
      fraction_ -= kOne;
      // Past the last frame of a single play: it is over and rewinds.
      if (drained_) {
        playing_ = false;
        primed_ = false;
        return;
      }
      previous_[0] = current_[0];
      previous_[1] = current_[1];
      if (!nextSourceFrame(current_[0], current_[1])) drained_ = true;
    }
  }
}

int MusicMixer::add(std::unique_ptr<PcmDecoder> decoder) {
  std::lock_guard<std::mutex> guard(lock_);
  streams_.push_back(std::make_unique<MusicStream>(std::move(decoder), outputRate_));
  // The handle is the index; handles stay valid until clear drops every stream.
  return static_cast<int>(streams_.size()) - 1;
}

void MusicMixer::clear() {
  std::lock_guard<std::mutex> guard(lock_);
  streams_.clear();
}

// Takes no lock itself: each caller holds lock_.
MusicStream* MusicMixer::find(int music) {
  if (music < 0 || music >= static_cast<int>(streams_.size())) return nullptr;
  return streams_[static_cast<std::size_t>(music)].get();
}

void MusicMixer::setLoopPointMs(int music, int milliseconds) {
  std::lock_guard<std::mutex> guard(lock_);
  if (MusicStream* stream = find(music)) stream->setLoopPointMs(milliseconds);
}

void MusicMixer::play(int music, bool looping, bool fromTop) {
  std::lock_guard<std::mutex> guard(lock_);
  if (MusicStream* stream = find(music)) stream->play(looping, fromTop);
}

void MusicMixer::stop(int music) {
  std::lock_guard<std::mutex> guard(lock_);
  if (MusicStream* stream = find(music)) stream->stop();
}

bool MusicMixer::isPlaying(int music) {
  std::lock_guard<std::mutex> guard(lock_);
  MusicStream* stream = find(music);
  return stream && stream->playing();
}

void MusicMixer::setVolume(int music, int volume) {
  std::lock_guard<std::mutex> guard(lock_);
  if (MusicStream* stream = find(music)) stream->setVolume(volume);
}

void MusicMixer::render(std::int16_t* out, int frames) {
  std::lock_guard<std::mutex> guard(lock_);
  // Resizes and zeroes the mix each call; mix_ is kept between calls so its storage is reused.
  mix_.assign(2 * static_cast<std::size_t>(frames), 0);
  for (auto& stream : streams_) stream->mixInto(mix_.data(), frames);
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    // Clamped to the 16-bit range: two loud streams summing to 50000 come out as 32767.
    out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(mix_[i], -32768, 32767));
  }
}

}  // namespace platform::sdl
