// SPDX-License-Identifier: MIT
// Pictures and drawing over an SDL renderer. Everything is drawn into a
// 640x480 screen image; the window shows it scaled at each flip, so screen
// captures and screenshots are always exactly the game's 640x480.
//
// With a GPU the screen image is a texture the GPU scales into the window.
// Without one the screen is a picture in memory drawn by SDL's software
// renderer, and the flip scales it into the window's own pixels once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/game_path.h"
#include "platform/graphics.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/turned_pictures.h"

namespace platform::sdl {

class SdlGraphics : public Graphics {
 public:
  explicit SdlGraphics(GamePathResolver& paths) : paths_(paths) {}
  ~SdlGraphics() override;
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;

  // Draws for `window` through `accelerated`, a renderer made for it, or
  // with none in software. Takes the renderer over. False when the screen
  // image cannot be made.
  bool attach(SDL_Window* window, SDL_Renderer* accelerated);
  // Releases every texture and the renderer; drawing does nothing until the
  // next attach.
  void detach();
  SDL_Renderer* renderer() const { return renderer_; }
  // Shows the screen image in the window and flips.
  void presentScreen();
  // Sharp scaling (whole multiples where the window allows, the default) or
  // smooth scaling that fills the window's width or height.
  void setSmoothScaling(bool smooth);
  bool smoothScaling() const { return smooth_; }
  // Runs the drawing calls the renderer has queued.
  void finishDrawing();
  // Returns once every picture of the game folder is decoded ahead.
  void finishDecoding() { decoder_.finish(); }
  // What the screen shows, as a PNG.
  bool saveScreen(const std::string& path);

  // Draws a finished texture (text) at its own size with the current blend
  // mode and brightness. Colour inversion is the caller's: text is rendered
  // in inverted colours instead.
  void drawPrepared(SDL_Texture* texture, int x, int y, int width, int height);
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
  // About 16 MB of turned pictures; a whole game turns about twice that.
  static constexpr long kTurnedPixels = 4L << 20;
  // Making a turn to keep costs a few draws: a ring of new bullets is kept
  // over a few frames rather than all in one.
  static constexpr int kTurnsMadePerFrame = 32;

  // One picture. Drawing it without its alpha or with inverted colours
  // uses a copy made on first need (the software renderer has no blend
  // mode for either); copies of a drawable image are remade after it was
  // drawn into.
  struct Image {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool drawable = false;
    bool hasAlpha = true;
    // The pixels of a loaded picture (ARGB8888), kept to make the copies.
    SDL_Surface* pixels = nullptr;
    std::uint64_t version = 0;
    // [without alpha][inverted]; [0][0] stays empty (it is `texture`).
    SDL_Texture* variants[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    std::uint64_t variantVersions[2][2] = {{0, 0}, {0, 0}};
    // A loaded picture faded to `fadedOpacity`, for blending it by hand.
    SDL_Surface* faded = nullptr;
    int fadedOpacity = -1;
    // A drawable image is black (of any opacity) outside this area: all
    // but black drawn into it since it was last cleared lies within.
    SDL_Rect ink{0, 0, 0, 0};
  };

  Image* find(ImageHandle image);
  ImageHandle addImage(Image image);
  void release(Image& image);
  SDL_Texture* textureFromSurface(SDL_Surface* surface);
  SDL_Surface* loadSurface(const std::string& path);
  // The texture to draw for the current blend mode, with blending and
  // brightness applied to it.
  SDL_Texture* prepare(Image& image, bool transparent);
  SDL_Texture* variant(Image& image, bool opaque, bool inverted);
  SDL_Surface* readPixels(SDL_Texture* target, int width, int height);
  void applyBlend(SDL_Texture* texture);
  SDL_Color primitiveColor(Color color) const;
  void preparePrimitive(Color color);
  // Something was drawn into `area` of the current target.
  void touchTarget(const SDL_Rect& area);
  void selectTarget();
  bool drawsInSoftware() const { return screenSurface_ != nullptr; }
  // A large loaded picture faded onto the software screen: blended by hand,
  // with SDL's own arithmetic, several times faster than SDL blends it.
  bool blendsFadedByHand(const Image& image, bool transparent, bool mirrored, int width,
                         int height) const;
  void blendFadedByHand(Image& image, int x, int y, int srcX, int srcY, int width, int height);
  // A loaded picture turned on the software screen: a kept copy of SDL's
  // own turn, drawn unturned. False when SDL must turn it itself.
  bool drawTurnedCopy(ImageHandle handle, const Image& image, int variant, SDL_Texture* texture,
                      double x, double y, double degrees, bool mirrored);
  void presentAccelerated();
  void presentSoftware();
  void applyScaleMode();

  GamePathResolver& paths_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // The screen image: a texture with a GPU, a picture in memory without.
  SDL_Texture* screen_ = nullptr;
  SDL_Surface* screenSurface_ = nullptr;
  bool smooth_ = false;
  TurnedPictures turned_{kTurnedPixels};
  // New turns made since the last flip.
  int turnsMade_ = 0;
  PictureDecoder decoder_;
  std::map<ImageHandle, Image> images_;
  ImageHandle nextHandle_ = 1;
  ImageHandle target_ = kBackBuffer;
  BlendMode blendMode_ = BlendMode::None;
  int blendParam_ = 255;
  int brightR_ = 255;
  int brightG_ = 255;
  int brightB_ = 255;
};

}  // namespace platform::sdl
