// SPDX-License-Identifier: MIT
// The real platform over SDL2 and its companions. This header itself
// includes no SDL header, so the program entry can use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform::sdl {

// How a tool runs the real platform; the game itself runs with the defaults.
struct SdlOptions {
  // An SDL render driver by name ("software", "opengl", ...) instead of the
  // one the platform picks for speed.
  std::string renderer;
  // The window's size in pixels; 0 keeps the usual size.
  int windowWidth = 0;
  int windowHeight = 0;
  // Off: a present shows the frame and returns at once, without waiting
  // for the next frame's turn (measurements, pictures of a replay).
  bool paced = true;
  // The game's developer notes on standard error, and the sound library's
  // complaints about a machine without a sound card. Off for players.
  bool verbose = false;
  // Folder of the player's files (settings, ranking, replays); empty: the
  // game folder.
  std::string saveRoot = "";
  // Tests: the display refuses every change of the screen mode, full
  // screen at the start included, as a display without the mode does.
  bool screenModesRefused = false;
};

class SdlPlatform {
 public:
  // `root` is the game folder the game's relative paths are read from.
  explicit SdlPlatform(std::string root = ".", SdlOptions options = {});
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Platform roles();
  void install();

  // Saves what the back buffer shows, at 640x480, as a PNG (screenshots,
  // smoke tests). `path` is an ordinary file path.
  bool saveScreenshot(const std::string& path);

  // Carries out every drawing call made so far: the renderer queues them
  // until the present otherwise. For tools that time the drawing apart
  // from the present.
  void finishDrawing();

  // Returns once every picture of the game folder is decoded ahead, as it
  // is in the game by the end of the title screen (tools that time frames).
  void waitForPictures();

  // Closes the window as its close button does: the game quits at its next
  // look at the window's messages.
  void requestClose();

  // The render driver in use ("software", "opengl", ...); empty before the
  // start.
  std::string rendererName() const;
  // The window's drawable size in pixels; 0 x 0 before the start.
  ImageSize outputSize() const;
  // When the last present handed its picture to the display, on the clock
  // of System::microseconds (before any wait for the next frame).
  std::int64_t lastFlipMicros() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool installed_ = false;
};

}  // namespace platform::sdl
