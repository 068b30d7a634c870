// SPDX-License-Identifier: MIT
// Pictures: loading, off-screen images and every drawing operation.
//
// Paths are given as the game writes them (backslashes, any letter case) and
// are resolved relative to the working directory by resolveGamePath.
// Drawing with kNoHandle (or any unknown handle) draws nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

class Graphics {
 public:
  virtual ~Graphics() = default;

  // Loads a PNG (alpha is the transparency) or JPEG (opaque). kNoHandle when
  // the file is missing or unreadable.
  virtual ImageHandle loadImage(const std::string& path) = 0;
  // Cuts a picture into columns x rows cells of cellW x cellH, left to right
  // then top to bottom, and returns `count` handles. On failure every handle
  // is kNoHandle.
  virtual std::vector<ImageHandle> loadImageCells(const std::string& path, int count, int columns,
                                                  int rows, int cellW, int cellH) = 0;
  // A blank image that can be made the draw target.
  virtual ImageHandle makeImage(int width, int height, bool withAlpha) = 0;
  virtual void deleteImage(ImageHandle image) = 0;
  // Releases every image (shutdown and the screen-mode change).
  virtual void deleteAllImages() = 0;
  virtual ImageSize imageSize(ImageHandle image) = 0;

  // kBackBuffer or an image made by makeImage.
  virtual void setDrawTarget(ImageHandle target) = 0;
  // Clears the current draw target to transparent black.
  virtual void clearTarget() = 0;
  // Copies the rectangle (x1,y1)-(x2,y2) of the back buffer into `image`.
  virtual void captureScreen(int x1, int y1, int x2, int y2, ImageHandle image) = 0;

  // Blending and brightness stay in effect for every later draw call until
  // changed. Brightness multiplies each channel by value/255.
  virtual void setBlendMode(BlendMode mode, int param) = 0;
  virtual void setBrightness(int r, int g, int b) = 0;

  // Top-left corner at (x, y). `transparent` off ignores the picture's alpha.
  virtual void drawImage(int x, int y, ImageHandle image, bool transparent) = 0;
  // Mirrored left to right, top-left corner at (x, y).
  virtual void drawImageMirrored(int x, int y, ImageHandle image, bool transparent) = 0;
  // Centred at (x, y), scaled, turned clockwise on screen by `radians`.
  virtual void drawImageRotated(double x, double y, double scale, double radians, ImageHandle image,
                                bool transparent, bool mirrored = false) = 0;
  // The rectangle (srcX, srcY, width, height) of a picture, top-left at (x, y).
  virtual void drawImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                               ImageHandle image, bool transparent, bool mirrored = false) = 0;
  // A pie of the picture centred at (x, y): clockwise from the top, `percent`
  // of the full turn (0..100) is shown.
  virtual void drawCircleGauge(int x, int y, double percent, ImageHandle image) = 0;

  virtual void drawBox(int x1, int y1, int x2, int y2, Color color, bool filled) = 0;
  virtual void drawCircle(int x, int y, int radius, Color color, bool filled) = 0;
  virtual void drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) = 0;

  // The sprite fonts draw a text one picture per character, each `advance`
  // pixels right of the last; they name the whole text here first. The
  // screen has no use for it; the headless twin reports it with the
  // brightness in effect and its width, so tools can read the screen.
  virtual void textDrawn(int x, int y, std::string_view text, int advance) {
    (void)x;
    (void)y;
    (void)text;
    (void)advance;
  }
};

}  // namespace platform
