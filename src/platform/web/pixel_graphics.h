// Pictures and drawing in memory: every picture and the 640x480 screen are
// arrays of ARGB8888 pixels, blended with the arithmetic of SDL's software
// renderer, which draws the desktop game on a machine without a GPU, so the
// page shows the desktop's picture. Plain C++: the page hands the screen to
// a canvas once a frame, and the tests run it natively.
#pragma once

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
  struct Image {
    int width = 0;
    int height = 0;
    bool drawable = false;
    bool hasAlpha = true;
    std::vector<std::uint32_t> pixels;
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

  Image* find(ImageHandle image);
  Image& target();
  Blend blendFor(const Image* image, bool transparent) const;
  static void blendPixel(std::uint32_t& destination, std::uint32_t source, const Blend& blend);
  // A solid colour over a span of the target, as SDL fills rectangles.
  void fillSpan(int x1, int x2, int y, Color color);
  void plot(int x, int y, Color color);
  std::uint32_t primitiveColour(Color color, std::uint32_t& alpha) const;

  GamePathResolver& paths_;
  Image screen_;
  std::map<ImageHandle, Image> images_;
  ImageHandle nextHandle_ = 1;
  ImageHandle target_ = kBackBuffer;
  BlendMode blendMode_ = BlendMode::None;
  int blendParam_ = 255;
  int brightR_ = 255;
  int brightG_ = 255;
  int brightB_ = 255;
};

}  // namespace platform::web
