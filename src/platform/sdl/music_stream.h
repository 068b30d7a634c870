// SPDX-License-Identifier: MIT
// Streamed music with exact loop points, mixed by ourselves: the sound
// library plays one music at a time and ignores MP3 loop points, while the
// game keeps several pieces of music that each stop and resume where they
// were. Nothing here touches the audio device, so the loop seam is testable.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::sdl {

// Interleaved 16-bit stereo PCM from a music file, read front to back.
class PcmDecoder {
 public:
  virtual ~PcmDecoder() = default;
  virtual int sampleRate() const = 0;
  // Up to `frames` stereo frames into `out`; 0 at the end of the music.
  virtual int read(std::int16_t* out, int frames) = 0;
  // Moves to an exact frame (a frame is one left and one right sample).
  virtual bool seekFrame(std::int64_t frame) = 0;
};

// One piece of music: where it plays, whether it loops and to where.
class MusicStream {
 public:
  MusicStream(std::unique_ptr<PcmDecoder> decoder, int outputRate);

  void setLoopPointMs(int milliseconds);
  // From the top, or on from where the last stop left it.
  void play(bool looping, bool fromTop);
  void stop() { playing_ = false; }
  bool playing() const { return playing_; }
  // 0 silent .. 255 full.
  void setVolume(int volume);

  // Adds `frames` stereo frames of this music into `mix` (which holds
  // 2 * frames samples). At the end a looping stream goes on from the loop
  // point within the same block, so the seam has no gap; a stream played
  // once stops and rewinds.
  void mixInto(std::int32_t* mix, int frames);

 private:
  // The next source frame, or false at the end of a play.
  bool nextSourceFrame(std::int16_t& left, std::int16_t& right);
  bool refill();
  bool rewind(std::int64_t frame);

  std::unique_ptr<PcmDecoder> decoder_;
  int outputRate_;
  std::int64_t loopFrame_ = 0;
  bool looping_ = false;
  bool playing_ = false;
  int volume_ = 255;
  // Decoded frames not yet used.
  std::vector<std::int16_t> block_;
  int blockFrames_ = 0;
  int blockPosition_ = 0;
  // Linear resampling when the file's rate differs from the device's:
  // the two source frames around the output position and the fraction
  // between them, in 1/65536.
  std::int16_t previous_[2] = {0, 0};
  std::int16_t current_[2] = {0, 0};
  std::uint32_t fraction_ = 0;
  std::uint32_t step_ = 65536;
  bool primed_ = false;
  // The file has no frame after current_.
  bool drained_ = false;
};

// Every loaded piece of music, mixed together for the audio device. The
// game thread and the audio thread meet only under the lock.
class MusicMixer {
 public:
  explicit MusicMixer(int outputRate) : outputRate_(outputRate) {}

  // The handle of the new music, counted from 0.
  int add(std::unique_ptr<PcmDecoder> decoder);
  void clear();

  void setLoopPointMs(int music, int milliseconds);
  void play(int music, bool looping, bool fromTop);
  void stop(int music);
  bool isPlaying(int music);
  void setVolume(int music, int volume);

  // Fills `out` with `frames` stereo frames of every playing music.
  void render(std::int16_t* out, int frames);

 private:
  MusicStream* find(int music);

  int outputRate_;
  std::mutex lock_;
  std::vector<std::unique_ptr<MusicStream>> streams_;
  std::vector<std::int32_t> mix_;
};

// Opens an MP3 or Ogg Vorbis file by its extension; nullptr when it cannot
// be decoded.
std::unique_ptr<PcmDecoder> openMusicFile(const std::string& path);

}  // namespace platform::sdl
