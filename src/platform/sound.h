// SPDX-License-Identifier: MIT
// Sound effects and streamed music.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

class Sound {
 public:
  virtual ~Sound() = default;

  // A short effect kept in memory; up to `voices` plays of it may overlap.
  virtual SoundHandle loadEffect(const std::string& path, int voices = 3) = 0;
  // Music decoded from its file while it plays (MP3 or Ogg Vorbis).
  virtual SoundHandle loadMusic(const std::string& path) = 0;
  // Where a looping play returns to after the end, in milliseconds.
  virtual void setLoopPointMs(SoundHandle sound, int milliseconds) = 0;

  // `fromTop` false resumes a stopped sound from where it stopped.
  virtual void play(SoundHandle sound, PlayMode mode, bool fromTop = true) = 0;
  virtual void stop(SoundHandle sound) = 0;
  virtual bool isPlaying(SoundHandle sound) = 0;
  // 0 silent .. 255 full.
  virtual void setVolume(SoundHandle sound, int volume) = 0;
  virtual void deleteAllSounds() = 0;
};

}  // namespace platform
