// SPDX-License-Identifier: MIT
#include "platform/headless/headless_roles.h"

namespace platform::headless {

// With startFails_ set, the call is still logged with ok=0, and windowed_ keeps its previous
// value.
bool HeadlessSystem::start(const DisplaySettings& settings) {
  if (log_.on) {
    log_.add("start", Args()("windowed", settings.windowed)("title", settings.title)(
                          "icon", settings.iconPath)("ok", !startFails_));
  }
  if (startFails_) return false;
  windowed_ = settings.windowed;
  return true;
}

void HeadlessSystem::shutdown() {
  if (log_.on) log_.add("shutdown", Args());
}

// Each frame adds a million sixtieths of a microsecond: 1,000,000 / 60 gives 16666 with 40
// carried, and after 60 frames exactly 1,000,000 microseconds have been added.
void HeadlessSystem::present() {
  ++presents_;
  clockRemainder_ += 1'000'000;
  clock_ += clockRemainder_ / 60;
  clockRemainder_ %= 60;
  // Once plays end here, after the clock has moved to the new frame.
  sound_.endFrame();
  if (log_.on) log_.add("present", Args()("frame", presents_));
}

void HeadlessSystem::setWindowed(bool windowed) {
  // With screenModesRefused_ set, the mode stays as it was and the log records ok=0.
  if (!screenModesRefused_) windowed_ = windowed;
  if (log_.on) log_.add("setWindowed", Args()("windowed", windowed)("ok", !screenModesRefused_));
}

void HeadlessSystem::debugLog(const std::string& line) {
  if (log_.on) log_.add("debugLog", Args()("line", line));
}

}  // namespace platform::headless
