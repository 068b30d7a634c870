// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_sound.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// Buffer size in sample frames, passed to Mix_OpenAudioDevice: at 44100 Hz, 1024 frames is about
// 23 ms of sound per callback.
constexpr int kDeviceFrames = 1024;

bool openDevice() {
  // No format changes allowed: SDL converts for the device, and the music
  // mixer always writes 16-bit stereo at our rate.
  return Mix_OpenAudioDevice(SdlSound::kOutputRate, AUDIO_S16SYS, 2, kDeviceFrames, nullptr, 0) ==
         0;
}

// Has the variadic signature of ALSA's error handler and drops every message; C linkage so the C
// library can call it.
extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints a screenful of errors while SDL tries
// it, before the game falls back to silence. SDL loads the library by name,
// so the handler set here is the one it meets. The library stays loaded.
void quietAlsa() {
  // Static, so the library is looked up only on the first call; later starts reuse that handle.
  static void* const alsa = SDL_LoadObject("libasound.so.2");
  if (alsa == nullptr) {
    // A missing ALSA library is not an error for the caller, so SDL's error text is cleared and
    // not reported by a later SDL_GetError.
    SDL_ClearError();
    return;
  }
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  // When the library lacks this function, no handler is set and ALSA keeps its own output.
  if (auto* set =
          reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"))) {
    set(&ignoreAlsaMessage);
  }
}

}  // namespace

SdlSound::~SdlSound() { shutdown(); }

bool SdlSound::start() {
  // Calling start again first closes the previous device, hook and sounds.
  shutdown();
  // The handler must be in place before SDL_InitSubSystem probes ALSA.
  if (!verbose_) quietAlsa();
  bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openDevice();
  if (!ready) {
    // No sound card: the game runs on, silently, on SDL's dummy device.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The hint takes effect at the next SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openDevice();
  }
  // Set even when both tries fail, so shutdown still quits the audio subsystem that
  // SDL_InitSubSystem may have started.
  audioStarted_ = true;
  // open_ stays false here, so every load returns kNoHandle and the other calls find no entry.
  if (!ready) return false;
  Mix_Init(MIX_INIT_OGG);
  music_ = std::make_unique<MusicMixer>(kOutputRate);
  Mix_HookMusic(&SdlSound::mixMusic, music_.get());
  open_ = true;
  return true;
}

void SdlSound::shutdown() {
  if (open_) {
    // Unhooked first so the audio callback stops rendering into music_; deleteAllSounds needs
    // open_ still true and music_ still alive, so it runs before both are cleared.
    Mix_HookMusic(nullptr, nullptr);
    deleteAllSounds();
    Mix_CloseAudio();
    Mix_Quit();
    music_.reset();
    open_ = false;
  }
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
}

void SdlSound::mixMusic(void* mixer, Uint8* stream, int bytes) {
  // A stereo frame of 16-bit samples is 4 bytes, so 4096 bytes become 1024 frames.
  static_cast<MusicMixer*>(mixer)->render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

const SdlSound::Entry* SdlSound::find(SoundHandle sound) const {
  const auto found = entries_.find(sound);
  return found == entries_.end() ? nullptr : &found->second;
}

SoundHandle SdlSound::addEntry(Entry entry) {
  // Handles count up from 1 and are never reused, even after deleteAllSounds, so a stale handle
  // finds nothing rather than a newer sound.
  const SoundHandle handle = nextHandle_++;
  entries_.emplace(handle, entry);
  return handle;
}

SoundHandle SdlSound::loadEffect(const std::string& path, int voices) {
  if (!open_) return kNoHandle;
  const auto resolved = paths_.resolve(path);
  if (!resolved) return kNoHandle;
  SDL_RWops* file = SDL_RWFromFile(resolved->c_str(), "rb");
  if (!file) return kNoHandle;
  // With the second argument 1, Mix_LoadWAV_RW closes the file itself, on success and on failure.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
  if (!chunk) return kNoHandle;
  Effect effect;
  effect.chunk = chunk;
  // Clamped to 1..8 voices; each effect takes the next block of channels, e.g. 3 voices take 0..2,
  // then 2 voices take 3..4 and channelCount_ becomes 5.
  effect.voices = std::clamp(voices, 1, 8);
  effect.firstChannel = channelCount_;
  channelCount_ += effect.voices;
  Mix_AllocateChannels(channelCount_);
  // effects_ is only ever cleared whole, so its size gives the next unused index.
  const int index = static_cast<int>(effects_.size());
  effects_.emplace(index, effect);
  return addEntry(Entry{false, index});
}

SoundHandle SdlSound::loadMusic(const std::string& path) {
  if (!open_) return kNoHandle;
  const auto resolved = paths_.resolve(path);
  if (!resolved) return kNoHandle;
  auto decoder = openMusicFile(*resolved);
  if (!decoder) return kNoHandle;
  return addEntry(Entry{true, music_->add(std::move(decoder))});
}

void SdlSound::setLoopPointMs(SoundHandle sound, int milliseconds) {
  const Entry* entry = find(sound);
  // Loop points apply to music only; effect and unknown handles are ignored.
  if (entry && entry->music) music_->setLoopPointMs(entry->index, milliseconds);
}

void SdlSound::play(SoundHandle sound, PlayMode mode, bool fromTop) {
  const Entry* entry = find(sound);
  if (!entry) return;
  const bool looping = mode == PlayMode::Loop;
  if (entry->music) {
    music_->play(entry->index, looping, fromTop);
    return;
  }
  // Effects always start from the top: a free voice, or else the one that
  // started longest ago.
  Effect& effect = effects_.at(entry->index);
  int channel = -1;
  for (int voice = 0; voice < effect.voices && channel < 0; ++voice) {
    if (!Mix_Playing(effect.firstChannel + voice)) channel = effect.firstChannel + voice;
  }
  // No voice is free, so the one nextVoice points at is cut off and reused.
  if (channel < 0) {
    channel = effect.firstChannel + effect.nextVoice;
    Mix_HaltChannel(channel);
  }
  // Points past the voice just used, wrapping: with firstChannel 3 and 3 voices, playing on
  // channel 5 gives (5 - 3 + 1) % 3 = 0.
  effect.nextVoice = (channel - effect.firstChannel + 1) % effect.voices;
  // -1 loops forever, 0 plays once.
  Mix_PlayChannel(channel, effect.chunk, looping ? -1 : 0);
}

void SdlSound::stop(SoundHandle sound) {
  const Entry* entry = find(sound);
  if (!entry) return;
  if (entry->music) {
    music_->stop(entry->index);
    return;
  }
  const Effect& effect = effects_.at(entry->index);
  for (int voice = 0; voice < effect.voices; ++voice) Mix_HaltChannel(effect.firstChannel + voice);
}

bool SdlSound::isPlaying(SoundHandle sound) {
  const Entry* entry = find(sound);
  if (!entry) return false;
  if (entry->music) return music_->isPlaying(entry->index);
  const Effect& effect = effects_.at(entry->index);
  for (int voice = 0; voice < effect.voices; ++voice) {
    if (Mix_Playing(effect.firstChannel + voice)) return true;
  }
  return false;
}

void SdlSound::setVolume(SoundHandle sound, int volume) {
  const Entry* entry = find(sound);
  if (!entry) return;
  volume = std::clamp(volume, 0, 255);
  if (entry->music) {
    music_->setVolume(entry->index, volume);
  } else {
    // Maps 0..255 to 0..MIX_MAX_VOLUME with rounding: 255 gives 128, 128 gives 64; the chunk
    // volume applies to every voice of the effect.
    Mix_VolumeChunk(effects_.at(entry->index).chunk, (volume * MIX_MAX_VOLUME + 127) / 255);
  }
}

void SdlSound::deleteAllSounds() {
  if (!open_) return;
  // Every channel is halted before the chunks they play are freed.
  Mix_HaltChannel(-1);
  for (auto& [index, effect] : effects_) Mix_FreeChunk(effect.chunk);
  effects_.clear();
  channelCount_ = 0;
  // Channels are handed out again from 0, matching channelCount_.
  Mix_AllocateChannels(0);
  music_->clear();
  // nextHandle_ is kept, so handles issued before stay unknown.
  entries_.clear();
}

}  // namespace platform::sdl
