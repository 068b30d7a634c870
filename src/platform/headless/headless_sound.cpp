// SPDX-License-Identifier: MIT
#include "platform/headless/headless_roles.h"

namespace platform::headless {

// Handle h is sounds_[h - 1], so a handle below 1, one past the end, or one cleared by
// deleteAllSounds finds nothing and every caller treats it as a no-op.
const HeadlessSound::Voice* HeadlessSound::find(SoundHandle sound) const {
  if (sound < 1 || static_cast<std::size_t>(sound) > sounds_.size()) return nullptr;
  const std::size_t index = static_cast<std::size_t>(sound) - 1;
  return alive_[index] ? &sounds_[index] : nullptr;
}

// Goes through the const find so both lookups share one bounds and liveness check; the object is
// not const in this call, so the cast only restores what it already is.
HeadlessSound::Voice* HeadlessSound::findToChange(SoundHandle sound) {
  return const_cast<Voice*>(static_cast<const HeadlessSound*>(this)->find(sound));
}

// A dead or unknown handle still gets an entry, with an empty path, so calls on stale handles stay
// visible in the log.
void HeadlessSound::logCall(const char* op, Args args, SoundHandle sound) {
  const Voice* voice = find(sound);
  log_.add(op, std::move(args), voice ? voice->path : std::string());
}

// Sounds are never decoded here: a file that exists is a sound.
SoundHandle HeadlessSound::load(const char* op, const std::string& path, bool music) {
  // A path the resolver cannot find adds no voice and returns kNoHandle; otherwise the handle is
  // the new count, so the third successful load returns 3.
  SoundHandle handle = kNoHandle;
  if (resolver_.resolve(path)) {
    // The other fields keep their defaults: no loop point (-1), volume 255, not playing.
    sounds_.push_back(Voice{path, music});
    // alive_ grows in step with sounds_, so find can index both with the same handle.
    alive_.push_back(true);
    handle = static_cast<SoundHandle>(sounds_.size());
  }
  if (log_.on) log_.add(op, Args()("handle", handle), path);
  return handle;
}

SoundHandle HeadlessSound::loadEffect(const std::string& path, int voices) {
  (void)voices;
  return load("loadEffect", path, false);
}

SoundHandle HeadlessSound::loadMusic(const std::string& path) {
  return load("loadMusic", path, true);
}

void HeadlessSound::setLoopPointMs(SoundHandle sound, int milliseconds) {
  if (Voice* voice = findToChange(sound)) voice->loopPointMs = milliseconds;
  if (log_.on) logCall("setLoopPointMs", Args()("sound", sound)("ms", milliseconds), sound);
}

void HeadlessSound::play(SoundHandle sound, PlayMode mode, bool fromTop) {
  if (Voice* voice = findToChange(sound)) {
    voice->playing = true;
    // Only a once play is stopped by endFrame; fromTop is logged but changes no state.
    voice->once = mode == PlayMode::Once;
  }
  if (log_.on) {
    logCall("play",
            Args()("sound", sound)("mode", mode == PlayMode::Once ? "once" : "loop")("fromTop",
                                                                                     fromTop),
            sound);
  }
}

void HeadlessSound::stop(SoundHandle sound) {
  if (Voice* voice = findToChange(sound)) voice->playing = false;
  if (log_.on) logCall("stop", Args()("sound", sound), sound);
}

bool HeadlessSound::isPlaying(SoundHandle sound) {
  const Voice* voice = find(sound);
  return voice && voice->playing;
}

void HeadlessSound::setVolume(SoundHandle sound, int volume) {
  if (Voice* voice = findToChange(sound)) voice->volume = volume;
  if (log_.on) logCall("setVolume", Args()("sound", sound)("volume", volume), sound);
}

void HeadlessSound::deleteAllSounds() {
  // Entries are marked dead rather than removed, so later loads still get fresh handles and old
  // ones find nothing.
  alive_.assign(alive_.size(), false);
  if (log_.on) log_.add("deleteAllSounds", Args());
}

// Called on each present, so isPlaying reports a once play as true from play until the next
// presented frame.
void HeadlessSound::endFrame() {
  for (Voice& voice : sounds_) {
    if (voice.once) voice.playing = false;
  }
}

}  // namespace platform::headless
