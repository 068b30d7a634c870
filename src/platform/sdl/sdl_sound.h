// SPDX-License-Identifier: MIT
// Sound effects through SDL2_mixer channels and music through our own
// streaming mixer, hooked in as the mixer's music.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/game_path.h"
#include "platform/sdl/music_stream.h"
#include "platform/sound.h"

namespace platform::sdl {

class SdlSound : public Sound {
 public:
  // `verbose` lets the sound library's own complaints through.
  explicit SdlSound(GamePathResolver& paths, bool verbose = false)
      : paths_(paths), verbose_(verbose) {}
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Opens the audio device, falling back to SDL's silent dummy device when
  // there is no sound card. False when not even that opens: every sound
  // call then does nothing.
  bool start();
  void shutdown();
  bool active() const { return open_; }

  SoundHandle loadEffect(const std::string& path, int voices = 3) override;
  SoundHandle loadMusic(const std::string& path) override;
  void setLoopPointMs(SoundHandle sound, int milliseconds) override;
  void play(SoundHandle sound, PlayMode mode, bool fromTop = true) override;
  void stop(SoundHandle sound) override;
  bool isPlaying(SoundHandle sound) override;
  void setVolume(SoundHandle sound, int volume) override;
  void deleteAllSounds() override;

  static constexpr int kOutputRate = 44100;

 private:
  // An effect owns `voices` channels of its own, so its plays overlap up to
  // that many and never cut off another effect.
  struct Effect {
    Mix_Chunk* chunk = nullptr;
    int firstChannel = 0;
    int voices = 1;
    int nextVoice = 0;
  };
  struct Entry {
    bool music = false;
    int index = 0;  // into effects_ or the music mixer
  };

  const Entry* find(SoundHandle sound) const;
  SoundHandle addEntry(Entry entry);
  static void mixMusic(void* mixer, Uint8* stream, int bytes);

  GamePathResolver& paths_;
  bool verbose_ = false;
  bool open_ = false;
  bool audioStarted_ = false;
  std::unique_ptr<MusicMixer> music_;
  std::map<int, Effect> effects_;
  int channelCount_ = 0;
  std::map<SoundHandle, Entry> entries_;
  SoundHandle nextHandle_ = 1;
};

}  // namespace platform::sdl
