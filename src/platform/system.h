// SPDX-License-Identifier: MIT
// Window, frame presentation, clocks and the debug log.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

struct DisplaySettings {
  bool windowed = true;
  std::string title = "Quillmere";
  std::string iconPath;  // a PNG; an empty or missing path gives no icon
};

class System {
 public:
  virtual ~System() = default;

  // Opens the 640x480 screen. False when the platform cannot start at all.
  virtual bool start(const DisplaySettings& settings) = 0;
  virtual void shutdown() = 0;

  // Handles pending window events. False once the window was closed or the
  // program must end.
  virtual bool processMessages() = 0;

  // Shows the back buffer and waits so that the game advances exactly 60
  // steps per second on any display.
  virtual void present() = 0;

  virtual bool windowed() const = 0;
  // Switches between a window and desktop full screen. Images survive on
  // this platform, but callers reload them anyway, as the game always has.
  // A display that refuses the mode leaves the old one (windowed() tells)
  // and the platform says so on standard error.
  virtual void setWindowed(bool windowed) = 0;

  // Monotonic clock in microseconds, for the frame-rate meter only.
  virtual std::int64_t microseconds() = 0;
  virtual CalendarTime localTime() = 0;

  // The one developer log line the game writes ("Gamemain::~Gamemain()").
  virtual void debugLog(const std::string& line) = 0;
};

}  // namespace platform
