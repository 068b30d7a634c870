// SPDX-License-Identifier: MIT
// Wrappers around the platform's system and graphics roles that note when
// each part of a frame happens: the first drawing call ends the update,
// the present's start ends the drawing.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/graphics.h"
#include "platform/system.h"

using FrameClock = std::chrono::steady_clock;

// Forwards everything; times each present, after finishing the drawing
// the renderer has queued, so that the drawing counts as drawing.
class TimedSystem : public platform::System {
 public:
  TimedSystem(platform::System& real, std::function<void()> finishDrawing)
      : real_(real), finishDrawing_(std::move(finishDrawing)) {}
  bool start(const platform::DisplaySettings& settings) override { return real_.start(settings); }
  void shutdown() override { real_.shutdown(); }
  bool processMessages() override { return real_.processMessages(); }
  void present() override;
  bool windowed() const override { return real_.windowed(); }
  void setWindowed(bool windowed) override { real_.setWindowed(windowed); }
  std::int64_t microseconds() override { return real_.microseconds(); }
  platform::CalendarTime localTime() override { return real_.localTime(); }
  void debugLog(const std::string& line) override { real_.debugLog(line); }

  // The last present of the frame, if there was one.
  std::optional<FrameClock::time_point> presentStarted;
  std::optional<FrameClock::time_point> presentEnded;

 private:
  platform::System& real_;
  std::function<void()> finishDrawing_;
};

// Forwards everything; notes the first call of a frame that draws or
// picks a target, and counts the pictures and shapes drawn.
class MarkingGraphics : public platform::Graphics {
 public:
  explicit MarkingGraphics(platform::Graphics& real) : real_(real) {}

  platform::ImageHandle loadImage(const std::string& path) override;
  std::vector<platform::ImageHandle> loadImageCells(const std::string& path, int count, int columns,
                                                    int rows, int cellW, int cellH) override;
  platform::ImageHandle makeImage(int width, int height, bool withAlpha) override;
  void deleteImage(platform::ImageHandle image) override;
  void deleteAllImages() override;
  platform::ImageSize imageSize(platform::ImageHandle image) override;
  void setDrawTarget(platform::ImageHandle target) override;
  void clearTarget() override;
  void captureScreen(int x1, int y1, int x2, int y2, platform::ImageHandle image) override;
  void setBlendMode(platform::BlendMode mode, int param) override;
  void setBrightness(int r, int g, int b) override;
  void drawImage(int x, int y, platform::ImageHandle image, bool transparent) override;
  void drawImageMirrored(int x, int y, platform::ImageHandle image, bool transparent) override;
  void drawImageRotated(double x, double y, double scale, double radians,
                        platform::ImageHandle image, bool transparent, bool mirrored) override;
  void drawImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                       platform::ImageHandle image, bool transparent, bool mirrored) override;
  void drawCircleGauge(int x, int y, double percent, platform::ImageHandle image) override;
  void drawBox(int x1, int y1, int x2, int y2, platform::Color color, bool filled) override;
  void drawCircle(int x, int y, int radius, platform::Color color, bool filled) override;
  void drawLine(int x1, int y1, int x2, int y2, platform::Color color, int thickness) override;

  // The first call since the last reset.
  std::optional<FrameClock::time_point> firstCall;
  int draws = 0;
  void reset() {
    firstCall.reset();
    draws = 0;
  }

 private:
  void mark();
  void markDraw() {
    mark();
    ++draws;
  }

  platform::Graphics& real_;
};
