// SPDX-License-Identifier: MIT
// Pictures and drawing in memory: every picture and the 640x480 screen are
// arrays of ARGB8888 pixels, blended with the arithmetic of SDL's software
// renderer, which draws the desktop game on a machine without a GPU, so the
// page shows the desktop's picture. Plain C++: the page hands the screen to
// a canvas once a frame, and the tests run it natively.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/game_path.h"
#include "platform/graphics.h"

namespace platform::web {

class PixelGraphics : public Graphics {
 public:
  // Pictures are read through `paths` (PNG only: the page's data carries
  // its JPEGs as PNGs).
  explicit PixelGraphics(GamePathResolver& paths);

  // What the screen shows now, ARGB8888, 640 x 480.
  const std::vector<std::uint32_t>& screen() const { return screen_.pixels; }
  // Draws ARGB pixels (text) at their own size with the blend mode and
  // brightness in effect. Inverting is the caller's (the text is made in
  // its opposite colours instead).
  void drawPixels(int x, int y, int width, int height, const std::uint32_t* pixels);
  bool invertingColours() const { return blendMode_ == BlendMode::InvertedAlpha; }

  ImageHandle loadImage(const std::string& path) override;
  std::vector<ImageHandle> loadImageCells(const std::string& path, int count, int columns, int rows,
                                          int cellW, int cellH) override;
  ImageHandle makeImage(int width, int height, bool withAlpha) override;
  void deleteImage(ImageHandle image) override;
  void deleteAllImages() override;
  ImageSize imageSize(ImageHandle image) override;

  void setDrawTarget(ImageHandle target) override;
  void clearTarget() override;
  void captureScreen(int x1, int y1, int x2, int y2, ImageHandle image) override;

  void setBlendMode(BlendMode mode, int param) override;
  void setBrightness(int r, int g, int b) override;

  void drawImage(int x, int y, ImageHandle image, bool transparent) override;
  void drawImageMirrored(int x, int y, ImageHandle image, bool transparent) override;
  void drawImageRotated(double x, double y, double scale, double radians, ImageHandle image,
                        bool transparent, bool mirrored = false) override;
  void drawImageRegion(int x, int y, int srcX, int srcY, int width, int height, ImageHandle image,
                       bool transparent, bool mirrored = false) override;
  void drawCircleGauge(int x, int y, double percent, ImageHandle image) override;

  void drawBox(int x1, int y1, int x2, int y2, Color color, bool filled) override;
  void drawCircle(int x, int y, int radius, Color color, bool filled) override;
  void drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) override;

 private:
  // A rectangle, right and bottom outside it; empty when right <= left.
  struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  // A stretch of a picture's row: clear, opaque or partly transparent.
  struct Run {
    enum Kind : std::uint8_t { Clear, Opaque, Partial };
    int start = 0;
    int end = 0;
    Kind kind = Clear;
  };

  struct Image {
    int width = 0;
    int height = 0;
    bool drawable = false;
    bool hasAlpha = true;
    std::vector<std::uint32_t> pixels;
    // A loaded picture faded to `fadedOpacity` and premultiplied, kept for
    // the next draw at that opacity.
    std::vector<std::uint32_t> faded;
    int fadedOpacity = -1;
    // The opacity of the last faded draw.
    int lastOpacity = -1;
    // A loaded picture's runs, row by row (rowRuns[y] to rowRuns[y + 1]),
    // made at its first plain draw.
    std::vector<Run> runs;
    std::vector<int> rowRuns;
    // A drawable image is black (of any opacity) outside this area: all but
    // black drawn into it since it was last cleared lies within.
    Area ink;
  };

  // Rows of a picture and of the target, already cut to both.
  struct Rows {
    const std::uint32_t* from;
    int fromPitch;
    std::uint32_t* to;
    int toPitch;
    int width;
    int height;
    bool mirrored;
  };

  // How a picture's pixel is blended: the blend mode's opacity and the
  // brightness, and what is done to the pixel first.
  struct Blend {
    bool add = false;
    std::uint32_t alphaMod = 255;
    std::uint32_t r = 255, g = 255, b = 255;
    std::uint32_t orMask = 0;   // 0xFF000000 ignores the picture's alpha
    std::uint32_t xorMask = 0;  // 0x00FFFFFF inverts its colours
  };

  // A picture turned (and scaled) as SDL turns it, and where its box lies
  // from the corner of the unturned drawing.
  struct TurnKey {
    ImageHandle image = kNoHandle;
    bool opaque = false;
    bool inverted = false;
    bool mirrored = false;
    double degrees = 0;
    float width = 0;
    float height = 0;
    auto operator<=>(const TurnKey&) const = default;
  };
  struct Turned {
    Image picture;
    int offsetX = 0;
    int offsetY = 0;
  };
  // About 16 MB of turned pictures are kept.
  static constexpr long kTurnedPixels = 4L << 20;

  Image* find(ImageHandle image);
  // Something was drawn into that area of a drawable image.
  static void touch(Image& image, int x, int y, int width, int height);
  Turned* turnedCopy(const Image& image, const TurnKey& key, int width, int height);
  void drawTurned(Turned& turned, int x, int y, const Blend& blend);
  Image& target();
  Blend blendFor(const Image* image, bool transparent) const;
  static void blendPixel(std::uint32_t& destination, std::uint32_t source, const Blend& blend);
  // `left` and `top`: where the rows start in the picture.
  void blendRows(Image& image, const Rows& rows, const Blend& blend, int left, int top);
  const std::vector<std::uint32_t>& fadedCopy(Image& image, std::uint32_t opacity);
  static const std::vector<Run>& runsOf(Image& image);
  // A solid colour over a span of the target, as SDL fills rectangles.
  void fillSpan(int x1, int x2, int y, Color color);
  void plot(int x, int y, Color color);
  std::uint32_t primitiveColour(Color color, std::uint32_t& alpha) const;

  GamePathResolver& paths_;
  Image screen_;
  std::map<ImageHandle, Image> images_;
  std::map<TurnKey, Turned> turned_;
  Turned scratchTurn_;
  long turnedPixels_ = 0;
  ImageHandle nextHandle_ = 1;
  ImageHandle target_ = kBackBuffer;
  BlendMode blendMode_ = BlendMode::None;
  int blendParam_ = 255;
  int brightR_ = 255;
  int brightG_ = 255;
  int brightB_ = 255;
};

}  // namespace platform::web
