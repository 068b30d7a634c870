// SPDX-License-Identifier: MIT
// The platform in a web browser, built with Emscripten: pictures drawn in
// memory and shown on a canvas, text through the canvas's fonts, sound
// through Web Audio, keys and the Gamepad API through Emscripten's HTML5
// events, the player's files in IndexedDB. The page's half is page.js
// (the Quillmere object) beside this file.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform::web {

class WebPlatform {
 public:
  // `root`: the game's data (the page's preloaded package); `saveRoot`:
  // the folder kept in IndexedDB.
  WebPlatform(std::string root, std::string saveRoot);
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void install();
  // Shows the last frame presented on the page's canvas (once a browser
  // frame, however many steps it ran).
  void showFrame();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::web
