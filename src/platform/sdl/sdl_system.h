// SPDX-License-Identifier: MIT
// The window, the flip with its 60-steps-per-second pacing, and the clocks.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/game_path.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/system.h"

namespace platform::sdl {

class SdlSystem : public System {
 public:
  SdlSystem(GamePathResolver& paths, SdlGraphics& graphics, SdlFonts& fonts, SdlSound& sound,
            SdlInput& input, const SdlOptions& options = {});
  ~SdlSystem() override;
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;

  // Opens a resizable window at the largest whole multiple of 640x480 that
  // fits the desktop, or desktop full screen.
  bool start(const DisplaySettings& settings) override;
  void shutdown() override;
  // Also handles Alt+Enter and F11, which switch between window and full
  // screen (windowed() tells the game the mode it is in now), and F10,
  // which switches between sharp and smooth scaling.
  bool processMessages() override;
  void present() override;
  bool windowed() const override { return windowed_; }
  void setWindowed(bool windowed) override;
  std::int64_t microseconds() override;
  CalendarTime localTime() override;
  void debugLog(const std::string& line) override;

  bool started() const { return renderer_ != nullptr; }
  // True while the display's retrace paces the game (a 60 Hz display).
  bool pacedByRetrace() const { return vsync_; }
  std::string rendererName() const;
  ImageSize outputSize() const;
  std::int64_t lastFlipMicros() const { return lastFlipMicros_; }

 private:
  // An accelerated renderer for the window, or null to draw in software.
  SDL_Renderer* createRenderer();
  void setIcon(const std::string& path);
  // SDL's answer to a change of the screen mode (0 when made).
  int switchMode(bool windowed);
  // Retrace pacing only on a display that runs at 60 Hz.
  void choosePacing();
  // Gives up on the retrace when flips come back much faster than 60 a
  // second (a driver that ignores vsync).
  void watchRetrace(std::uint64_t now);
  void waitUntil(std::uint64_t tick);
  std::int64_t micros(std::uint64_t ticks) const;

  GamePathResolver& paths_;
  SdlGraphics& graphics_;
  SdlFonts& fonts_;
  SdlSound& sound_;
  SdlInput& input_;
  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  // The graphics role's renderer, once started.
  SDL_Renderer* renderer_ = nullptr;
  bool sdlStarted_ = false;
  bool windowed_ = true;
  bool closed_ = false;
  bool vsync_ = false;
  bool retraceIgnored_ = false;
  std::uint64_t ticksPerSecond_ = 1;
  FramePacer pacer_;
  std::uint64_t retraceCheckStart_ = 0;
  int retraceCheckFrames_ = 0;
  std::int64_t lastFlipMicros_ = 0;
};

}  // namespace platform::sdl
