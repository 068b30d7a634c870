// SPDX-License-Identifier: MIT
#include "timed_roles.h"

// finishDrawing runs before the first stamp, so queued rendering falls into draw time and not into
// present time. Each call overwrites both stamps, so with two presents in a frame the second one's
// times are kept.
void TimedSystem::present() {
  finishDrawing_();
  presentStarted = FrameClock::now();
  real_.present();
  presentEnded = FrameClock::now();
}

// Only the first marking call after reset sets the time; later calls leave it alone.
void MarkingGraphics::mark() {
  if (!firstCall) firstCall = FrameClock::now();
}

// Loading, making, deleting and sizing images neither mark nor count, so image uploads inside the
// update do not end it.
platform::ImageHandle MarkingGraphics::loadImage(const std::string& path) {
  return real_.loadImage(path);
}

std::vector<platform::ImageHandle> MarkingGraphics::loadImageCells(const std::string& path,
                                                                   int count, int columns, int rows,
                                                                   int cellW, int cellH) {
  return real_.loadImageCells(path, count, columns, rows, cellW, cellH);
}

platform::ImageHandle MarkingGraphics::makeImage(int width, int height, bool withAlpha) {
  return real_.makeImage(width, height, withAlpha);
}

void MarkingGraphics::deleteImage(platform::ImageHandle image) { real_.deleteImage(image); }

void MarkingGraphics::deleteAllImages() { real_.deleteAllImages(); }

platform::ImageSize MarkingGraphics::imageSize(platform::ImageHandle image) {
  return real_.imageSize(image);
}

// Choosing a target ends the update but is not counted as a draw.
void MarkingGraphics::setDrawTarget(platform::ImageHandle target) {
  mark();
  real_.setDrawTarget(target);
}

// Clearing counts as a draw as well as marking, and so does capturing the screen.
void MarkingGraphics::clearTarget() {
  markDraw();
  real_.clearTarget();
}

void MarkingGraphics::captureScreen(int x1, int y1, int x2, int y2, platform::ImageHandle image) {
  markDraw();
  real_.captureScreen(x1, y1, x2, y2, image);
}

// Blend mode and brightness are state changes: they neither end the update nor count.
void MarkingGraphics::setBlendMode(platform::BlendMode mode, int param) {
  real_.setBlendMode(mode, param);
}

void MarkingGraphics::setBrightness(int r, int g, int b) { real_.setBrightness(r, g, b); }

// Each picture or shape call marks the frame and adds one to draws.
void MarkingGraphics::drawImage(int x, int y, platform::ImageHandle image, bool transparent) {
  markDraw();
  real_.drawImage(x, y, image, transparent);
}

void MarkingGraphics::drawImageMirrored(int x, int y, platform::ImageHandle image,
                                        bool transparent) {
  markDraw();
  real_.drawImageMirrored(x, y, image, transparent);
}

void MarkingGraphics::drawImageRotated(double x, double y, double scale, double radians,
                                       platform::ImageHandle image, bool transparent,
                                       bool mirrored) {
  markDraw();
  real_.drawImageRotated(x, y, scale, radians, image, transparent, mirrored);
}

void MarkingGraphics::drawImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                                      platform::ImageHandle image, bool transparent,
                                      bool mirrored) {
  markDraw();
  real_.drawImageRegion(x, y, srcX, srcY, width, height, image, transparent, mirrored);
}

void MarkingGraphics::drawCircleGauge(int x, int y, double percent, platform::ImageHandle image) {
  markDraw();
  real_.drawCircleGauge(x, y, percent, image);
}

void MarkingGraphics::drawBox(int x1, int y1, int x2, int y2, platform::Color color, bool filled) {
  markDraw();
  real_.drawBox(x1, y1, x2, y2, color, filled);
}

void MarkingGraphics::drawCircle(int x, int y, int radius, platform::Color color, bool filled) {
  markDraw();
  real_.drawCircle(x, y, radius, color, filled);
}

void MarkingGraphics::drawLine(int x1, int y1, int x2, int y2, platform::Color color,
                               int thickness) {
  markDraw();
  real_.drawLine(x1, y1, x2, y2, color, thickness);
}
