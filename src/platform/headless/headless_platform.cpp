// SPDX-License-Identifier: MIT
#include "platform/headless/headless_platform.h"

#include "platform/headless/headless_roles.h"

namespace platform::headless {

// Members are built in declaration order, which the constructor relies on. log comes first because
// every role holds it. files comes before graphics and sound, which take files.resolver(). input
// comes before system, which keeps references to sound and input.
struct HeadlessPlatform::Impl {
  explicit Impl(const HeadlessOptions& options)
      : files(log, options.root, options.saveRoot),
        graphics(log, files.resolver()),
        sound(log, files.resolver()),
        system(log, sound, input) {
    // The options are applied once every member exists.
    log.on = options.recordLog;
    // files stamps each successful write with system's local time, the one setLocalTime controls.
    files.dateWritesBy(system);
    system.startFails_ = options.startFails;
  }

  Recorder log;
  HeadlessFiles files;
  HeadlessGraphics graphics;
  HeadlessFonts fonts{log};
  HeadlessSound sound;
  HeadlessInput input;
  HeadlessSystem system;
};

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : impl_(std::make_unique<Impl>(options)) {}

// This uninstalls only if this object called install() and the installed system role is still its
// own. If another platform was installed later, that one is left in place.
HeadlessPlatform::~HeadlessPlatform() {
  // Only detach if nothing else was installed over us meanwhile.
  if (installed_ && platform::installed() && &platform::system() == &impl_->system) {
    platform::uninstall();
  }
}

// The pointers refer into impl_ and are valid only while this HeadlessPlatform lives.
Platform HeadlessPlatform::roles() {
  return Platform{&impl_->system, &impl_->graphics, &impl_->fonts,
                  &impl_->sound,  &impl_->input,    &impl_->files};
}

void HeadlessPlatform::install() {
  platform::install(roles());
  installed_ = true;
}

void HeadlessInput::deliverKeyEvents() {
  // Queued events are applied in arrival order, so for the same key the last event wins;
  // sendKey(30,true) followed by sendKey(30,false) leaves key 30 up. Scan codes outside keys_ are
  // dropped, and the queue is always emptied.
  for (const auto& [scanCode, down] : arrivingKeys_) {
    if (scanCode >= 0 && scanCode < static_cast<int>(keys_.size())) {
      keys_[static_cast<std::size_t>(scanCode)] = down ? 1 : 0;
    }
  }
  arrivingKeys_.clear();
}

void HeadlessPlatform::setKey(int scanCode, bool down) {
  // Unlike sendKey, this takes effect at once, with no queue. Scan codes outside keys_ are
  // ignored.
  if (scanCode >= 0 && scanCode < static_cast<int>(impl_->input.keys_.size())) {
    impl_->input.keys_[static_cast<std::size_t>(scanCode)] = down ? 1 : 0;
  }
}

void HeadlessPlatform::sendKey(int scanCode, bool down) {
  impl_->input.arrivingKeys_.emplace_back(scanCode, down);
}

void HeadlessPlatform::setPad(int pad, int word) {
  // Pads outside 0..kPadCount-1 are ignored, and the word is stored as given.
  if (pad >= 0 && pad < kPadCount) impl_->input.pads_[static_cast<std::size_t>(pad)] = word;
}

void HeadlessPlatform::setReadOnly(bool readOnly) { impl_->files.readOnly_ = readOnly; }

// Queued sendKey events are not cleared, so they still arrive at the next delivery.
void HeadlessPlatform::releaseAll() {
  impl_->input.keys_.fill(0);
  impl_->input.pads_.fill(0);
}

void HeadlessPlatform::requestClose() { impl_->system.closeRequested_ = true; }

void HeadlessPlatform::refuseScreenModes(bool refused) {
  impl_->system.screenModesRefused_ = refused;
}

const std::vector<LogEntry>& HeadlessPlatform::log() const { return impl_->log.entries; }

void HeadlessPlatform::clearLog() { impl_->log.entries.clear(); }

// Matching entries are copied, in log order.
std::vector<LogEntry> HeadlessPlatform::entries(const std::string& op) const {
  std::vector<LogEntry> found;
  for (const LogEntry& entry : impl_->log.entries) {
    if (entry.op == op) found.push_back(entry);
  }
  return found;
}

int HeadlessPlatform::presentCount() const { return impl_->system.presents_; }

void HeadlessPlatform::recordTexts(bool on) { impl_->log.textsOn = on; }

const std::vector<DrawnText>& HeadlessPlatform::texts() const { return impl_->log.texts; }

void HeadlessPlatform::clearTexts() { impl_->log.texts.clear(); }

std::int64_t HeadlessPlatform::clockMicros() const { return impl_->system.clock_; }

void HeadlessPlatform::setClockMicros(std::int64_t micros) { impl_->system.setClock(micros); }

void HeadlessPlatform::setLocalTime(const CalendarTime& time) { impl_->system.localTime_ = time; }

std::string HeadlessPlatform::imagePath(ImageHandle image) const {
  return impl_->graphics.pathOf(image);
}

std::string HeadlessPlatform::soundPath(SoundHandle sound) const {
  // An unknown handle gives "" here, false from soundPlaying and -1 from the volume and loop-point
  // queries.
  const HeadlessSound::Voice* voice = impl_->sound.find(sound);
  return voice ? voice->path : std::string();
}

bool HeadlessPlatform::soundPlaying(SoundHandle sound) const {
  const HeadlessSound::Voice* voice = impl_->sound.find(sound);
  return voice && voice->playing;
}

int HeadlessPlatform::soundVolume(SoundHandle sound) const {
  const HeadlessSound::Voice* voice = impl_->sound.find(sound);
  return voice ? voice->volume : -1;
}

int HeadlessPlatform::soundLoopPointMs(SoundHandle sound) const {
  const HeadlessSound::Voice* voice = impl_->sound.find(sound);
  return voice ? voice->loopPointMs : -1;
}

}  // namespace platform::headless
