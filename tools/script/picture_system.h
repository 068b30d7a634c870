// SPDX-License-Identifier: MIT
// The window and clock of quillmere-script --pictures: frames are drawn and
// shown by SDL, while time, the calendar and the end of the run stay the
// script's, so a picture of frame N shows what the trace of frame N reports.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system.h"

class PictureSystem : public platform::System {
 public:
  PictureSystem(platform::System& screen, platform::System& script)
      : screen_(screen), script_(script) {}

  bool start(const platform::DisplaySettings& settings) override {
    return script_.start(settings) && screen_.start(settings);
  }
  void shutdown() override {
    screen_.shutdown();
    script_.shutdown();
  }
  bool processMessages() override {
    // Both, every frame: SDL must see its window's messages.
    const bool screenOpen = screen_.processMessages();
    return script_.processMessages() && screenOpen;
  }
  void present() override {
    screen_.present();
    script_.present();
  }
  bool windowed() const override { return screen_.windowed(); }
  void setWindowed(bool windowed) override {
    screen_.setWindowed(windowed);
    script_.setWindowed(windowed);
  }
  std::int64_t microseconds() override { return script_.microseconds(); }
  platform::CalendarTime localTime() override { return script_.localTime(); }
  void debugLog(const std::string& line) override { screen_.debugLog(line); }

 private:
  platform::System& screen_;
  platform::System& script_;
};
