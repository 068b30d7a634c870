// The real platform over SDL2 and its companions. This header itself
// includes no SDL header, so the program entry can use it.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace platform::sdl {

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform roles();
  void install();

  // Saves what the back buffer shows as a PNG (screenshots, smoke tests).
  bool saveScreenshot(const std::string& path);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool installed_ = false;
};

}  // namespace platform::sdl
