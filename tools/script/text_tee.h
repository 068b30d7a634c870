// SPDX-License-Identifier: MIT
// The drawing roles of quillmere-script on SDL: every call draws on the
// real screen, and the texts (with the brightness they are drawn in) are
// told to the headless platform too, so the trace of a run on SDL names the
// same texts as a headless run.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.h"
#include "platform/graphics.h"

// Draws every call on screen_ and passes texts_ only what it needs to record texts: the brightness
// and textDrawn.
class TextTeeGraphics : public platform::Graphics {
 public:
  TextTeeGraphics(platform::Graphics& screen, platform::Graphics& texts)
      : screen_(screen), texts_(texts) {}

  // Image handles come from screen_ alone; texts_ never sees an image call.
  platform::ImageHandle loadImage(const std::string& path) override {
    return screen_.loadImage(path);
  }
  std::vector<platform::ImageHandle> loadImageCells(const std::string& path, int count, int columns,
                                                    int rows, int cellW, int cellH) override {
    return screen_.loadImageCells(path, count, columns, rows, cellW, cellH);
  }
  platform::ImageHandle makeImage(int width, int height, bool withAlpha) override {
    return screen_.makeImage(width, height, withAlpha);
  }
  void deleteImage(platform::ImageHandle image) override { screen_.deleteImage(image); }
  void deleteAllImages() override { screen_.deleteAllImages(); }
  platform::ImageSize imageSize(platform::ImageHandle image) override {
    return screen_.imageSize(image);
  }
  void setDrawTarget(platform::ImageHandle target) override { screen_.setDrawTarget(target); }
  void clearTarget() override { screen_.clearTarget(); }
  void captureScreen(int x1, int y1, int x2, int y2, platform::ImageHandle image) override {
    screen_.captureScreen(x1, y1, x2, y2, image);
  }
  void setBlendMode(platform::BlendMode mode, int param) override {
    screen_.setBlendMode(mode, param);
  }
  // Forwarded to both, since texts_ records each text with the brightness current when it is
  // drawn.
  void setBrightness(int r, int g, int b) override {
    screen_.setBrightness(r, g, b);
    texts_.setBrightness(r, g, b);
  }
  void drawImage(int x, int y, platform::ImageHandle image, bool transparent) override {
    screen_.drawImage(x, y, image, transparent);
  }
  void drawImageMirrored(int x, int y, platform::ImageHandle image, bool transparent) override {
    screen_.drawImageMirrored(x, y, image, transparent);
  }
  void drawImageRotated(double x, double y, double scale, double radians,
                        platform::ImageHandle image, bool transparent, bool mirrored) override {
    screen_.drawImageRotated(x, y, scale, radians, image, transparent, mirrored);
  }
  void drawImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                       platform::ImageHandle image, bool transparent, bool mirrored) override {
    screen_.drawImageRegion(x, y, srcX, srcY, width, height, image, transparent, mirrored);
  }
  void drawCircleGauge(int x, int y, double percent, platform::ImageHandle image) override {
    screen_.drawCircleGauge(x, y, percent, image);
  }
  void drawBox(int x1, int y1, int x2, int y2, platform::Color color, bool filled) override {
    screen_.drawBox(x1, y1, x2, y2, color, filled);
  }
  void drawCircle(int x, int y, int radius, platform::Color color, bool filled) override {
    screen_.drawCircle(x, y, radius, color, filled);
  }
  void drawLine(int x1, int y1, int x2, int y2, platform::Color color, int thickness) override {
    screen_.drawLine(x1, y1, x2, y2, color, thickness);
  }
  // Only texts_ hears of it; screen_ gets no textDrawn call.
  void textDrawn(int x, int y, std::string_view text, int advance) override {
    texts_.textDrawn(x, y, text, advance);
  }

 private:
  platform::Graphics& screen_;
  platform::Graphics& texts_;
};

// Creates fonts and draws text on both roles, keeping a map because each role hands out its own
// font handles.
class TextTeeFonts : public platform::Fonts {
 public:
  TextTeeFonts(platform::Fonts& screen, platform::Fonts& texts) : screen_(screen), texts_(texts) {}

  platform::FontHandle createFont(const platform::FontStyle& style) override {
    const platform::FontHandle font = screen_.createFont(style);
    // A headless font is made only when screen_ succeeded. A failed font gets no entry, and
    // kNoHandle goes back to the game.
    if (font != platform::kNoHandle) textFonts_[font] = texts_.createFont(style);
    return font;
  }
  void deleteFont(platform::FontHandle font) override {
    screen_.deleteFont(font);
    // A handle that was never mapped is still deleted on screen_ and otherwise ignored.
    const auto found = textFonts_.find(font);
    if (found == textFonts_.end()) return;
    texts_.deleteFont(found->second);
    textFonts_.erase(found);
  }
  void drawText(int x, int y, const std::string& text, platform::Color color,
                platform::FontHandle font, platform::Color edge) override {
    screen_.drawText(x, y, text, color, font, edge);
    const auto found = textFonts_.find(font);
    // The game holds only screen_'s handles, so they are translated here; an unmapped handle is
    // passed through unchanged.
    texts_.drawText(x, y, text, color, found == textFonts_.end() ? font : found->second, edge);
  }
  void setDefaultFontType(platform::FontType type) override {
    screen_.setDefaultFontType(type);
    // Kept in step on both roles, since drawDefaultText below draws on both.
    texts_.setDefaultFontType(type);
  }
  void drawDefaultText(int x, int y, const std::string& text, platform::Color color,
                       platform::Color edge) override {
    screen_.drawDefaultText(x, y, text, color, edge);
    texts_.drawDefaultText(x, y, text, color, edge);
  }

 private:
  platform::Fonts& screen_;
  platform::Fonts& texts_;
  // Keys are screen_'s handles; values are texts_'s handles made from the same style.
  std::map<platform::FontHandle, platform::FontHandle> textFonts_;
};
