// SPDX-License-Identifier: MIT
#include <emscripten.h>

#include <algorithm>

#include "platform/web/web_roles.h"

namespace platform::web {
namespace {

// clang-format off
// The page decodes the file with Web Audio and plays it when asked; ids
// are the handles.
EM_JS(void, pageLoadSound, (int id, const char* path, int voices), {
  Quillmere.sound.load(id, UTF8ToString(path), voices);
})
EM_JS(void, pageLoopPoint, (int id, int ms), { Quillmere.sound.loopPoint(id, ms); })
EM_JS(void, pagePlay, (int id, int loop, int fromTop), {
  Quillmere.sound.play(id, loop !== 0, fromTop !== 0);
})
EM_JS(void, pageStop, (int id), { Quillmere.sound.stop(id); })
EM_JS(int, pagePlaying, (int id), { return Quillmere.sound.playing(id) ? 1 : 0; })
EM_JS(void, pageVolume, (int id, int volume), { Quillmere.sound.volume(id, volume); })
EM_JS(void, pageForgetSounds, (), { Quillmere.sound.forgetAll(); })
// clang-format on

}  // namespace

// A path the resolver cannot find gives kNoHandle and uses up no handle. Otherwise handles count
// up from 1. The map records each handle's voices, but the other methods only test whether a
// handle is in it before calling the page.
SoundHandle WebSound::load(const std::string& path, int voices) {
  const auto resolved = paths_.resolve(path);
  if (!resolved) return kNoHandle;
  const SoundHandle handle = nextHandle_++;
  sounds_.emplace(handle, voices);
  pageLoadSound(handle, resolved->c_str(), voices);
  return handle;
}

// Effects get at least one voice, so a request for 0 or a negative count becomes 1; only music
// passes 0.
SoundHandle WebSound::loadEffect(const std::string& path, int voices) {
  return load(path, std::max(voices, 1));
}

// Music is one voice that can resume where it stopped.
SoundHandle WebSound::loadMusic(const std::string& path) { return load(path, 0); }

// A negative loop point reaches the page as 0. Unknown handles, kNoHandle among them, are ignored
// here and in play, stop, isPlaying and setVolume.
void WebSound::setLoopPointMs(SoundHandle sound, int milliseconds) {
  if (sounds_.count(sound)) pageLoopPoint(sound, std::max(milliseconds, 0));
}

void WebSound::play(SoundHandle sound, PlayMode mode, bool fromTop) {
  if (sounds_.count(sound)) pagePlay(sound, mode == PlayMode::Loop ? 1 : 0, fromTop ? 1 : 0);
}

void WebSound::stop(SoundHandle sound) {
  if (sounds_.count(sound)) pageStop(sound);
}

bool WebSound::isPlaying(SoundHandle sound) { return sounds_.count(sound) && pagePlaying(sound); }

// The page sees only 0..255, so 300 is sent as 255 and -5 as 0.
void WebSound::setVolume(SoundHandle sound, int volume) {
  if (sounds_.count(sound)) pageVolume(sound, std::clamp(volume, 0, 255));
}

// nextHandle_ is not reset, so handles issued before this stay unknown and a later load never
// reuses one.
void WebSound::deleteAllSounds() {
  sounds_.clear();
  pageForgetSounds();
}

}  // namespace platform::web
