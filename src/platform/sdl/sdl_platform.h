// The real platform over SDL2 and its companions. This header itself
// includes no SDL header, so the program entry can use it.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform::sdl {

class SdlPlatform {
 public:
  // `root` is the game folder the game's relative paths are read from.
  explicit SdlPlatform(std::string root = ".");
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform roles();
  void install();

  // Saves what the back buffer shows, at 640x480, as a PNG (screenshots,
  // smoke tests). `path` is an ordinary file path.
  bool saveScreenshot(const std::string& path);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool installed_ = false;
};

}  // namespace platform::sdl
