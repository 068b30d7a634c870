// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_graphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>

#include "platform/pixels/blend_rules.h"
#include "platform/pixels/circle_gauge.h"
#include "platform/sdl/screen_layout.h"

namespace platform::sdl {

using pixels::blendFaded;
using pixels::circleGaugeFan;
using pixels::fadePicture;
using pixels::GaugePoint;
using pixels::scaleWhole;

namespace {

// Every surface and texture made here uses this one 32-bit format. Pixels can then be copied
// between them as rows of Uint32 with no conversion.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Smaller faded pictures are left to SDL: blending one by hand first runs
// every drawing SDL has queued.
constexpr int kHandBlendMinimumPixels = 64 * 64;

int clampByte(int value) { return std::clamp(value, 0, 255); }

// Finds pixel (x, y) by stepping y rows of pitch bytes, then x 32-bit pixels. It is valid only for
// 4-byte pixels.
std::uint32_t* pixelAt(SDL_Surface* surface, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                          y * surface->pitch) +
         x;
}

int pitchInPixels(const SDL_Surface* surface) { return surface->pitch / 4; }

// 32-bit pixels laid out as the screen's, whatever the top byte holds.
bool sameLayoutAsScreen(const SDL_PixelFormat* format) {
  // The alpha mask is not checked, so for example an XRGB8888 window surface still matches.
  return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000u &&
         format->Gmask == 0x0000FF00u && format->Bmask == 0x000000FFu;
}

// When either rectangle is empty the other is returned unchanged, so an empty ink area {0,0,0,0}
// never drags the union towards the origin.
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect united;
  SDL_UnionRect(&a, &b, &united);
  return united;
}

// Any alpha below 0xFF sets hasAlpha. A fully opaque picture then draws from its own texture
// whether or not it is drawn as transparent.
bool anyTransparentPixel(const SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xFF) return true;
    }
  }
  return false;
}

// The outline of a circle, each pixel once (so blending never doubles).
std::vector<SDL_Point> circleOutline(int cx, int cy, int radius) {
  // This is the midpoint circle algorithm: each step mirrors one point into eight octants, and
  // error decides when x steps inwards. Radius 0 gives eight copies of the centre, which the
  // de-duplication reduces to one.
  std::vector<SDL_Point> points;
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    const SDL_Point octants[8] = {{cx + x, cy + y}, {cx + y, cy + x}, {cx - y, cy + x},
                                  {cx - x, cy + y}, {cx - x, cy - y}, {cx - y, cy - x},
                                  {cx + y, cy - x}, {cx + x, cy - y}};
    points.insert(points.end(), std::begin(octants), std::end(octants));
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
  // Points are sorted by row, then by column. unique can then drop neighbouring duplicates, and
  // drawCircle can read each row's span from its first and last point.
  std::sort(points.begin(), points.end(), [](const SDL_Point& a, const SDL_Point& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  points.erase(
      std::unique(points.begin(), points.end(),
                  [](const SDL_Point& a, const SDL_Point& b) { return a.x == b.x && a.y == b.y; }),
      points.end());
  return points;
}

}  // namespace

SdlGraphics::~SdlGraphics() { detach(); }

namespace {

// Every picture file below the game folder's graphic folder, as resolved
// paths.
std::vector<std::string> pictureFiles(const std::string& root) {
  std::vector<std::string> files;
  std::error_code error;
  // Iteration stops at the first filesystem error and keeps what was found up to then. A missing
  // graphic folder gives an empty list.
  for (auto entry = std::filesystem::recursive_directory_iterator(
           std::filesystem::path(root) / "graphic", error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    std::string extension = entry->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Extensions are compared in lower case, so ".PNG" and ".Jpg" count too. Paths are normalised
    // the same way loadSurface normalises its lookups, so the keys match.
    if (extension == ".png" || extension == ".jpg") {
      files.push_back(entry->path().lexically_normal().string());
    }
  }
  // The sorted order is the order the decoder works through the files.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

bool SdlGraphics::attach(SDL_Window* window, SDL_Renderer* accelerated) {
  detach();
  // Decoding starts before the renderer exists. It needs only the files, and loadSurface later
  // takes the results.
  decoder_.start(pictureFiles(paths_.root()));
  window_ = window;
  // GPU mode draws into the target texture screen_. Blending is switched off on screen_ so that
  // presentAccelerated replaces the window's pixels rather than mixing with them.
  if (accelerated) {
    renderer_ = accelerated;
    screen_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, kScreenWidth,
                                kScreenHeight);
    if (screen_) SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
  } else {
    // Software mode draws with SDL's software renderer straight into screenSurface_, which
    // presentSoftware later scales into the window.
    screenSurface_ =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kPixelFormat);
    if (screenSurface_) {
      // Copied as it stands when the flip scales it.
      SDL_SetSurfaceBlendMode(screenSurface_, SDL_BLENDMODE_NONE);
      renderer_ = SDL_CreateSoftwareRenderer(screenSurface_);
    }
  }
  // Any failed step undoes the partial setup through detach and reports false.
  if (!renderer_ || (!screen_ && !screenSurface_)) {
    detach();
    return false;
  }
  applyScaleMode();
  target_ = kBackBuffer;
  selectTarget();
  clearTarget();
  return true;
}

void SdlGraphics::detach() {
  // The decoder stops first. Images are released before the renderer is destroyed, since their
  // textures were made by that renderer.
  decoder_.stop();
  deleteAllImages();
  turned_.clear();
  if (screen_) SDL_DestroyTexture(screen_);
  screen_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (screenSurface_) SDL_FreeSurface(screenSurface_);
  screenSurface_ = nullptr;
  window_ = nullptr;
}

void SdlGraphics::setSmoothScaling(bool smooth) {
  smooth_ = smooth;
  applyScaleMode();
}

void SdlGraphics::applyScaleMode() {
  // Only the GPU screen texture has a scale mode to set. presentSoftware reads smooth_ itself each
  // frame.
  if (screen_) {
    SDL_SetTextureScaleMode(screen_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
}

SdlGraphics::Image* SdlGraphics::find(ImageHandle image) {
  const auto found = images_.find(image);
  return found == images_.end() ? nullptr : &found->second;
}

ImageHandle SdlGraphics::addImage(Image image) {
  // Handles come from a counter that only grows, so a deleted image's handle is not reused.
  const ImageHandle handle = nextHandle_++;
  images_.emplace(handle, std::move(image));
  return handle;
}

void SdlGraphics::release(Image& image) {
  if (image.texture) SDL_DestroyTexture(image.texture);
  for (auto& row : image.variants) {
    for (SDL_Texture* texture : row) {
      if (texture) SDL_DestroyTexture(texture);
    }
  }
  if (image.pixels) SDL_FreeSurface(image.pixels);
  if (image.faded) SDL_FreeSurface(image.faded);
  // Resetting to an empty Image leaves no pointer to the freed textures or surfaces.
  image = Image{};
}

SDL_Texture* SdlGraphics::textureFromSurface(SDL_Surface* surface) {
  // Creates a static texture in the shared format and uploads the surface's rows as they are. This
  // relies on the surface being ARGB8888 too. Nearest scaling keeps pixel edges sharp.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
  return texture;
}

// PNG or JPEG, told apart by their contents rather than the name; any other
// format is refused. Decoded ahead where it could be.
SDL_Surface* SdlGraphics::loadSurface(const std::string& path) {
  if (!renderer_) return nullptr;
  const auto resolved = paths_.resolve(path);
  if (!resolved) return nullptr;
  // The path is normalised the same way pictureFiles did, so a picture decoded ahead is found.
  // When take returns null, the picture is decoded here on the calling thread.
  if (SDL_Surface* ready =
          decoder_.take(std::filesystem::path(*resolved).lexically_normal().string())) {
    return ready;
  }
  return decodePicture(*resolved);
}

ImageHandle SdlGraphics::loadImage(const std::string& path) {
  SDL_Surface* surface = loadSurface(path);
  if (!surface) return kNoHandle;
  Image image;
  image.texture = textureFromSurface(surface);
  if (!image.texture) {
    SDL_FreeSurface(surface);
    return kNoHandle;
  }
  image.width = surface->w;
  image.height = surface->h;
  // The decoded surface is kept with the image. Opaque and inverted copies and the hand-blended
  // fade are built from it.
  image.hasAlpha = anyTransparentPixel(surface);
  image.pixels = surface;
  return addImage(std::move(image));
}

std::vector<ImageHandle> SdlGraphics::loadImageCells(const std::string& path, int count,
                                                     int columns, int rows, int cellW, int cellH) {
  // The result always has count entries, each kNoHandle until its cell loads. Bad arguments, or a
  // sheet too small, leave every entry empty.
  std::vector<ImageHandle> handles(static_cast<std::size_t>(std::max(count, 0)), kNoHandle);
  if (count <= 0 || columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 ||
      count > columns * rows) {
    return handles;
  }
  SDL_Surface* sheet = loadSurface(path);
  if (!sheet) return handles;
  // The sheet must be columns cells wide and as many rows high as count uses. For example, count
  // 10 with 4 columns needs (9/4 + 1) = 3 rows of cellH.
  if (sheet->w < columns * cellW || sheet->h < ((count - 1) / columns + 1) * cellH) {
    SDL_FreeSurface(sheet);
    return handles;
  }
  // With no blending, the sheet's alpha is copied as it is into each cell, instead of being mixed
  // onto the cell's zeroed pixels.
  SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
  for (int i = 0; i < count; ++i) {
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, cellW, cellH, 32, kPixelFormat);
    if (!cell) continue;
    // Cell i sits at column i % columns and row i / columns. For example, i = 5 with 4 columns is
    // at (cellW, cellH).
    SDL_Rect source{(i % columns) * cellW, (i / columns) * cellH, cellW, cellH};
    SDL_BlitSurface(sheet, &source, cell, nullptr);
    Image image;
    image.texture = textureFromSurface(cell);
    if (!image.texture) {
      SDL_FreeSurface(cell);
      continue;
    }
    image.width = cellW;
    image.height = cellH;
    image.hasAlpha = anyTransparentPixel(cell);
    image.pixels = cell;
    handles[static_cast<std::size_t>(i)] = addImage(std::move(image));
  }
  SDL_FreeSurface(sheet);
  return handles;
}

ImageHandle SdlGraphics::makeImage(int width, int height, bool withAlpha) {
  if (!renderer_ || width <= 0 || height <= 0) return kNoHandle;
  Image image;
  image.texture =
      SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!image.texture) return kNoHandle;
  SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeNearest);
  image.width = width;
  image.height = height;
  image.drawable = true;
  image.hasAlpha = withAlpha;
  // A new drawable image is cleared to transparent black if it has alpha, otherwise to opaque
  // black. The current target is then selected again.
  SDL_SetRenderTarget(renderer_, image.texture);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, withAlpha ? 0 : 255);
  SDL_RenderClear(renderer_);
  selectTarget();
  return addImage(std::move(image));
}

void SdlGraphics::deleteImage(ImageHandle handle) {
  Image* image = find(handle);
  if (!image) return;
  release(*image);
  images_.erase(handle);
  turned_.forget(handle);
  // Deleting the image currently drawn into sends drawing back to the screen.
  if (target_ == handle) {
    target_ = kBackBuffer;
    selectTarget();
  }
}

void SdlGraphics::deleteAllImages() {
  for (auto& [handle, image] : images_) release(image);
  images_.clear();
  turned_.clear();
  target_ = kBackBuffer;
  selectTarget();
}

ImageSize SdlGraphics::imageSize(ImageHandle handle) {
  const Image* image = find(handle);
  return image ? ImageSize{image->width, image->height} : ImageSize{};
}

void SdlGraphics::selectTarget() {
  if (!renderer_) return;
  const Image* image = target_ == kBackBuffer ? nullptr : find(target_);
  // Without a GPU the renderer's own target is the screen.
  SDL_SetRenderTarget(renderer_, image ? image->texture : screen_);
}

void SdlGraphics::touchTarget(const SDL_Rect& area) {
  Image* image = target_ == kBackBuffer ? nullptr : find(target_);
  if (!image) return;
  ++image->version;
  const SDL_Rect bounds{0, 0, image->width, image->height};
  SDL_Rect inside;
  if (SDL_IntersectRect(&area, &bounds, &inside)) image->ink = unite(image->ink, inside);
}

void SdlGraphics::setDrawTarget(ImageHandle target) {
  // A handle that is unknown, or not a drawable image, leaves the current target unchanged.
  if (target != kBackBuffer) {
    const Image* image = find(target);
    if (!image || !image->drawable) return;
  }
  target_ = target;
  selectTarget();
}

void SdlGraphics::clearTarget() {
  if (!renderer_) return;
  const Image* image = target_ == kBackBuffer ? nullptr : find(target_);
  // A target with alpha is cleared to transparent. Its ink area becomes empty, and the version
  // bump makes stale copies rebuild.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, image && image->hasAlpha ? 0 : 255);
  SDL_RenderClear(renderer_);
  if (Image* cleared = target_ == kBackBuffer ? nullptr : find(target_)) {
    ++cleared->version;
    cleared->ink = SDL_Rect{0, 0, 0, 0};
  }
}

void SdlGraphics::captureScreen(int x1, int y1, int x2, int y2, ImageHandle handle) {
  Image* image = find(handle);
  if (!renderer_ || !image || !image->drawable) return;
  // The rectangle between the two corners, in any order, clipped to the screen. For example,
  // (10,10)-(0,0) gives {0,0,10,10}. A capture wholly off screen does nothing.
  SDL_Rect source{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  const SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
  if (!SDL_IntersectRect(&source, &screen, &source)) return;
  const SDL_Rect destination{0, 0, source.w, source.h};
  // In software, queued drawing is flushed and rows are copied straight from screenSurface_. On
  // the GPU, the screen texture is rendered into the image and the target is then restored.
  if (drawsInSoftware()) {
    SDL_RenderFlush(renderer_);
    SDL_UpdateTexture(image->texture, &destination, pixelAt(screenSurface_, source.x, source.y),
                      screenSurface_->pitch);
  } else {
    SDL_SetRenderTarget(renderer_, image->texture);
    SDL_RenderCopy(renderer_, screen_, &source, &destination);
    selectTarget();
  }
  ++image->version;
  // The captured area, placed at the image's origin, joins the image's ink.
  image->ink = unite(image->ink, destination);
}

void SdlGraphics::setBlendMode(BlendMode mode, int param) {
  blendMode_ = mode;
  blendParam_ = clampByte(param);
}

void SdlGraphics::setBrightness(int r, int g, int b) {
  brightR_ = clampByte(r);
  brightG_ = clampByte(g);
  brightB_ = clampByte(b);
}

// Reading pixels needs the texture as the render target, so the target is switched and then
// restored through selectTarget.
SDL_Surface* SdlGraphics::readPixels(SDL_Texture* target, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
  if (!surface) return nullptr;
  SDL_SetRenderTarget(renderer_, target);
  const int result =
      SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, surface->pixels, surface->pitch);
  selectTarget();
  if (result != 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

// Up to four cached copies, indexed by opaque and inverted, each rebuilt only when the image's
// version has moved on. Opaque forces alpha to 0xFF, then inversion flips the colour bits. For
// example, 0x80102030 made both opaque and inverted becomes 0xFFEFDFCF.
SDL_Texture* SdlGraphics::variant(Image& image, bool opaque, bool inverted) {
  SDL_Texture*& texture = image.variants[opaque][inverted];
  std::uint64_t& version = image.variantVersions[opaque][inverted];
  if (texture && version == image.version) return texture;

  // Loaded images copy their kept surface. Drawable images have no surface, so their texture is
  // read back instead.
  SDL_Surface* copy = image.pixels ? SDL_DuplicateSurface(image.pixels)
                                   : readPixels(image.texture, image.width, image.height);
  if (!copy) return nullptr;
  const Uint32 orMask = opaque ? 0xFF000000u : 0u;
  const Uint32 xorMask = inverted ? 0x00FFFFFFu : 0u;
  for (int y = 0; y < copy->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; ++x) row[x] = (row[x] | orMask) ^ xorMask;
  }
  if (texture) {
    SDL_UpdateTexture(texture, nullptr, copy->pixels, copy->pitch);
  } else {
    texture = textureFromSurface(copy);
  }
  SDL_FreeSurface(copy);
  version = image.version;
  return texture;
}

void SdlGraphics::applyBlend(SDL_Texture* texture) {
  // Add uses additive blending; None and Alpha both use alpha blending. None forces the alpha
  // modulation to 255, and brightness travels in the colour modulation.
  SDL_SetTextureBlendMode(texture,
                          blendMode_ == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture,
                         static_cast<Uint8>(blendMode_ == BlendMode::None ? 255 : blendParam_));
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(brightR_), static_cast<Uint8>(brightG_),
                         static_cast<Uint8>(brightB_));
}

SDL_Texture* SdlGraphics::prepare(Image& image, bool transparent) {
  // The opaque copy is needed only when the picture has transparent pixels that must be shown
  // solid.
  const bool opaque = !transparent && image.hasAlpha;
  const bool inverted = invertingColours();
  SDL_Texture* texture = (opaque || inverted) ? variant(image, opaque, inverted) : image.texture;
  if (texture) applyBlend(texture);
  return texture;
}

void SdlGraphics::drawPrepared(SDL_Texture* texture, int x, int y, int width, int height) {
  if (!renderer_ || !texture) return;
  applyBlend(texture);
  const SDL_Rect destination{x, y, width, height};
  SDL_RenderCopy(renderer_, texture, nullptr, &destination);
  touchTarget(destination);
}

void SdlGraphics::drawImage(int x, int y, ImageHandle image, bool transparent) {
  drawImageRegion(x, y, 0, 0, imageSize(image).width, imageSize(image).height, image, transparent,
                  false);
}

void SdlGraphics::drawImageMirrored(int x, int y, ImageHandle image, bool transparent) {
  drawImageRegion(x, y, 0, 0, imageSize(image).width, imageSize(image).height, image, transparent,
                  true);
}

void SdlGraphics::drawImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                                  ImageHandle handle, bool transparent, bool mirrored) {
  Image* image = find(handle);
  if (!renderer_ || !image || width <= 0 || height <= 0) return;
  SDL_Rect source{srcX, srcY, width, height};
  // Adding black changes nothing: of a drawable image only what was drawn
  // into it needs adding.
  if (image->drawable && blendMode_ == BlendMode::Add && !mirrored) {
    // For a drawable image added on top, only its ink area is drawn, and the destination moves by
    // the same offset. For example, source {0,0,100,100} with ink {20,30,10,10} draws a 10x10 area
    // at (x+20, y+30). No ink means nothing is drawn.
    const SDL_Rect whole{0, 0, image->width, image->height};
    SDL_Rect inked;
    if (!SDL_IntersectRect(&source, &whole, &source) ||
        !SDL_IntersectRect(&source, &image->ink, &inked)) {
      return;
    }
    x += inked.x - srcX;
    y += inked.y - srcY;
    source = inked;
  }
  // Large faded pictures on the software screen are blended by hand. All other cases go through
  // SDL.
  if (blendsFadedByHand(*image, transparent, mirrored, source.w, source.h)) {
    blendFadedByHand(*image, x, y, source.x, source.y, source.w, source.h);
    return;
  }
  SDL_Texture* texture = prepare(*image, transparent);
  if (!texture) return;
  const SDL_Rect destination{x, y, source.w, source.h};
  SDL_RenderCopyEx(renderer_, texture, &source, &destination, 0.0, nullptr,
                   mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  touchTarget(destination);
}

bool SdlGraphics::blendsFadedByHand(const Image& image, bool transparent, bool mirrored, int width,
                                    int height) const {
  // The hand blend covers only a plain faded draw onto the screen in software: alpha mode below
  // full opacity, neutral brightness, transparent, not mirrored, with kept pixels, and at least
  // kHandBlendMinimumPixels.
  return drawsInSoftware() && target_ == kBackBuffer && blendMode_ == BlendMode::Alpha &&
         blendParam_ < 255 && brightR_ == 255 && brightG_ == 255 && brightB_ == 255 &&
         transparent && !mirrored && image.pixels && width * height >= kHandBlendMinimumPixels;
}

void SdlGraphics::blendFadedByHand(Image& image, int x, int y, int srcX, int srcY, int width,
                                   int height) {
  // Only what lies both inside the picture and on the screen.
  const SDL_Rect picture{0, 0, image.width, image.height};
  // The source is clipped to the picture, and the destination shifts by what was cut. The placed
  // area is then clipped to the screen, and that cut moves the source as well.
  SDL_Rect source{srcX, srcY, width, height};
  if (!SDL_IntersectRect(&source, &picture, &source)) return;
  x += source.x - srcX;
  y += source.y - srcY;
  const SDL_Rect screen{0, 0, kScreenWidth, kScreenHeight};
  const SDL_Rect placed{x, y, source.w, source.h};
  SDL_Rect shown;
  if (!SDL_IntersectRect(&placed, &screen, &shown)) return;
  source.x += shown.x - x;
  source.y += shown.y - y;

  // The faded copy is cached along with its opacity. It is recomputed only when blendParam_
  // differs from the opacity it was made with.
  if (!image.faded || image.fadedOpacity != blendParam_) {
    if (!image.faded) {
      image.faded = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, kPixelFormat);
    }
    if (!image.faded) return;
    fadePicture(pixelAt(image.pixels, 0, 0), pitchInPixels(image.pixels),
                pixelAt(image.faded, 0, 0), pitchInPixels(image.faded), image.width, image.height,
                blendParam_);
    image.fadedOpacity = blendParam_;
  }
  // Whatever SDL still has queued lies beneath.
  SDL_RenderFlush(renderer_);
  // The faded pixels are blended straight into screenSurface_, bypassing the renderer.
  blendFaded(pixelAt(image.faded, source.x, source.y), pitchInPixels(image.faded),
             pixelAt(screenSurface_, shown.x, shown.y), pitchInPixels(screenSurface_), shown.w,
             shown.h);
}

void SdlGraphics::drawImageRotated(double x, double y, double scale, double radians,
                                   ImageHandle handle, bool transparent, bool mirrored) {
  Image* image = find(handle);
  if (!renderer_ || !image) return;
  SDL_Texture* texture = prepare(*image, transparent);
  if (!texture) return;
  // SDL turns pictures in degrees, clockwise on screen.
  const double degrees = radians * 180.0 / std::numbers::pi;
  const double width = image->width * scale;
  const double height = image->height * scale;
  // Which copy of the picture prepare() chose.
  const int variant = (!transparent && image->hasAlpha ? 2 : 0) + (invertingColours() ? 1 : 0);
  // Only unscaled draws may use a cached turned copy. The variant number (2 for opaque, plus 1 for
  // inverted) matches the texture prepare() chose.
  if (scale == 1.0 && drawTurnedCopy(handle, *image, variant, texture, x, y, degrees, mirrored)) {
    return;
  }
  // The picture is centred on (x, y) at its scaled size.
  const SDL_FRect destination{static_cast<float>(x - width / 2), static_cast<float>(y - height / 2),
                              static_cast<float>(width), static_cast<float>(height)};
  SDL_RenderCopyExF(renderer_, texture, nullptr, &destination, degrees, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  // Turned any way, the picture stays within its diagonal around the centre.
  const int reach = static_cast<int>(std::ceil(std::hypot(width, height) / 2)) + 1;
  // The turned picture stays within its diagonal. For example, a 30x40 picture gives reach 25 + 1
  // = 26, so a 53x53 box is marked.
  touchTarget(SDL_Rect{static_cast<int>(std::floor(x)) - reach,
                       static_cast<int>(std::floor(y)) - reach, 2 * reach + 1, 2 * reach + 1});
}

bool SdlGraphics::drawTurnedCopy(ImageHandle handle, const Image& image, int variant,
                                 SDL_Texture* texture, double x, double y, double degrees,
                                 bool mirrored) {
  // SDL copies a picture that is not turned at all straight away.
  const bool turned = mirrored || std::trunc(degrees / 360) != degrees / 360;
  // For example, 720 degrees gives 2, which is not turned, while 90 gives 0.25. Drawable images
  // are skipped because their pixels can change while the key holds no version.
  if (!drawsInSoftware() || image.drawable || !turned || !std::isfinite(degrees)) return false;
  const TurnedPictures::Key key{handle, variant, mirrored, degrees};
  const TurnedPictures::Turned* copy = turned_.find(key);
  if (!copy) {
    // At most kTurnsMadePerFrame new copies are made between presents. Past that, SDL turns the
    // picture directly this frame.
    if (turnsMade_ >= kTurnsMadePerFrame) return false;
    ++turnsMade_;
    copy = turned_.make(renderer_, texture, image.width, image.height, key);
    // Making it moved the target and changed the picture's blending.
    selectTarget();
    applyBlend(texture);
    if (!copy) return false;
  }
  // A copy with no texture means there is nothing visible to draw, so the draw still counts as
  // done.
  if (!copy->texture) return true;
  // Where SDL puts the unturned picture's corner: its float position cut
  // to whole pixels.
  const SDL_FRect corner{static_cast<float>(x - image.width / 2.0),
                         static_cast<float>(y - image.height / 2.0), 0, 0};
  // The copy's area is an offset from the unturned picture's corner, truncated to whole pixels.
  const SDL_Rect destination{static_cast<int>(corner.x) + copy->area.x,
                             static_cast<int>(corner.y) + copy->area.y, copy->area.w, copy->area.h};
  applyBlend(copy->texture);
  SDL_RenderCopy(renderer_, copy->texture, nullptr, &destination);
  touchTarget(destination);
  return true;
}

void SdlGraphics::drawCircleGauge(int x, int y, double percent, ImageHandle handle) {
  Image* image = find(handle);
  if (!renderer_ || !image) return;
  const std::vector<GaugePoint> fan = circleGaugeFan(image->width, image->height, percent);
  // Fewer than three points make no triangle, so nothing is drawn.
  if (fan.size() < 3) return;
  SDL_Texture* texture = prepare(*image, true);
  if (!texture) return;
  // Brightness and opacity travel in the vertex colours.
  Uint8 alpha = 255;
  // The alpha that applyBlend just set is read out. Both modulations are then reset to neutral so
  // they are not applied twice.
  SDL_GetTextureAlphaMod(texture, &alpha);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_Color color{static_cast<Uint8>(brightR_), static_cast<Uint8>(brightG_),
                        static_cast<Uint8>(brightB_), alpha};
  std::vector<SDL_Vertex> vertices;
  for (const GaugePoint& point : fan) {
    vertices.push_back(
        SDL_Vertex{SDL_FPoint{static_cast<float>(x + point.x), static_cast<float>(y + point.y)},
                   color, SDL_FPoint{static_cast<float>(point.u), static_cast<float>(point.v)}});
  }
  std::vector<int> indices;
  // Triangles fan out from the first point. For example, five points make (0,1,2), (0,2,3) and
  // (0,3,4).
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.insert(indices.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
  // The marked box covers the picture centred on (x, y), with one extra pixel on each side.
  touchTarget(SDL_Rect{x - image->width / 2 - 1, y - image->height / 2 - 1, image->width + 2,
                       image->height + 2});
}

SDL_Color SdlGraphics::primitiveColor(Color color) const {
  const bool invert = invertingColours();
  // Each channel is inverted first, then scaled by brightness. For example, 200 at brightness 128
  // gives 200*128/255 = 100.
  auto channel = [invert](std::uint8_t value, int bright) {
    const int base = invert ? 255 - value : value;
    return static_cast<Uint8>(base * bright / 255);
  };
  return SDL_Color{channel(color.r, brightR_), channel(color.g, brightG_),
                   channel(color.b, brightB_),
                   static_cast<Uint8>(blendMode_ == BlendMode::None ? 255 : blendParam_)};
}

void SdlGraphics::preparePrimitive(Color color) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  // None writes the colour over the target; Add adds it; Alpha blends it by blendParam_.
  if (blendMode_ == BlendMode::None) mode = SDL_BLENDMODE_NONE;
  if (blendMode_ == BlendMode::Add) mode = SDL_BLENDMODE_ADD;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  const SDL_Color c = primitiveColor(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void SdlGraphics::drawBox(int x1, int y1, int x2, int y2, Color color, bool filled) {
  if (!renderer_) return;
  // The corner (x2, y2) itself lies outside the box.
  const SDL_Rect box{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  // A box with no width or height draws nothing and leaves the ink alone.
  if (box.w == 0 || box.h == 0) return;
  preparePrimitive(color);
  if (filled) {
    SDL_RenderFillRect(renderer_, &box);
  } else {
    SDL_RenderDrawRect(renderer_, &box);
  }
  // Black leaves no ink: a layer filled black still adds nothing.
  const SDL_Color drawn = primitiveColor(color);
  // Checks the colour after brightness and inversion, which is what actually reached the target.
  const bool black = drawn.r == 0 && drawn.g == 0 && drawn.b == 0;
  touchTarget(black ? SDL_Rect{0, 0, 0, 0} : box);
}

void SdlGraphics::drawCircle(int x, int y, int radius, Color color, bool filled) {
  if (!renderer_ || radius < 0) return;
  preparePrimitive(color);
  const std::vector<SDL_Point> outline = circleOutline(x, y, radius);
  if (!filled) {
    SDL_RenderDrawPoints(renderer_, outline.data(), static_cast<int>(outline.size()));
  } else {
    // One span per row between the outline's ends: no pixel twice.
    std::vector<SDL_Rect> spans;
    // Each row's span runs from its leftmost to its rightmost outline point. Radius 0 gives one
    // 1x1 span.
    for (std::size_t i = 0; i < outline.size();) {
      std::size_t j = i;
      while (j + 1 < outline.size() && outline[j + 1].y == outline[i].y) ++j;
      spans.push_back(SDL_Rect{outline[i].x, outline[i].y, outline[j].x - outline[i].x + 1, 1});
      i = j + 1;
    }
    SDL_RenderFillRects(renderer_, spans.data(), static_cast<int>(spans.size()));
  }
  // The circle's bounding square is marked, even for an outline.
  touchTarget(SDL_Rect{x - radius, y - radius, 2 * radius + 1, 2 * radius + 1});
}

void SdlGraphics::drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) {
  if (!renderer_) return;
  preparePrimitive(color);
  // The line's box, widened by its thickness.
  const int reach = std::max(thickness, 1);
  // Example: a thickness of 3 from (0,0) to (10,0) marks {-3,-3,17,7}.
  const SDL_Rect bounds{std::min(x1, x2) - reach, std::min(y1, y2) - reach,
                        std::abs(x2 - x1) + 2 * reach + 1, std::abs(y2 - y1) + 2 * reach + 1};
  // Lines of thickness 1 or less use SDL's own line drawing. Thicker lines become a quad of two
  // triangles, offset by half the thickness along the normal. For example, (0,0)-(10,0) at
  // thickness 4 gives corners at y = +2 and y = -2.
  if (thickness <= 1) {
    SDL_RenderDrawLine(renderer_, x1, y1, x2, y2);
    touchTarget(bounds);
    return;
  }
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  // A thick line of zero length has no direction, so nothing is drawn.
  if (length == 0) return;
  const double nx = -dy / length * thickness / 2;
  const double ny = dx / length * thickness / 2;
  const SDL_Color c = primitiveColor(color);
  auto vertex = [&c](double px, double py) {
    return SDL_Vertex{SDL_FPoint{static_cast<float>(px), static_cast<float>(py)}, c,
                      SDL_FPoint{0, 0}};
  };
  const SDL_Vertex quad[4] = {vertex(x1 + nx, y1 + ny), vertex(x2 + nx, y2 + ny),
                              vertex(x2 - nx, y2 - ny), vertex(x1 - nx, y1 - ny)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, quad, 4, indices, 6);
  touchTarget(bounds);
}

void SdlGraphics::finishDrawing() {
  if (renderer_) SDL_RenderFlush(renderer_);
}

void SdlGraphics::presentScreen() {
  if (!renderer_) return;
  // Each new frame may again make kTurnsMadePerFrame turned copies.
  turnsMade_ = 0;
  if (drawsInSoftware()) {
    presentSoftware();
  } else {
    presentAccelerated();
  }
}

void SdlGraphics::presentAccelerated() {
  // The window becomes the target and is cleared black for the bars. The screen texture is scaled
  // into the layout area and presented, then the drawing target is restored.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int outputW = kScreenWidth;
  int outputH = kScreenHeight;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  const ScreenArea area = screenArea(outputW, outputH, smooth_);
  const SDL_Rect destination{area.x, area.y, area.width, area.height};
  // Neutral modulation shows the screen exactly as it was drawn.
  SDL_SetTextureColorMod(screen_, 255, 255, 255);
  SDL_SetTextureAlphaMod(screen_, 255);
  SDL_RenderCopy(renderer_, screen_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
  selectTarget();
}

// The screen scaled once, straight into the window's pixels.
void SdlGraphics::presentSoftware() {
  // Flushing first makes screenSurface_ hold everything drawn this frame.
  SDL_RenderFlush(renderer_);
  SDL_Surface* window = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!window) return;
  const ScreenArea area = screenArea(window->w, window->h, smooth_);
  const SDL_Rect shown{area.x, area.y, area.width, area.height};
  // The black bars above, below, left and right of the screen area. Empty ones are skipped.
  const SDL_Rect bars[4] = {{0, 0, window->w, shown.y},
                            {0, shown.y + shown.h, window->w, window->h - shown.y - shown.h},
                            {0, shown.y, shown.x, shown.h},
                            {shown.x + shown.w, shown.y, window->w - shown.x - shown.w, shown.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, SDL_MapRGB(window->format, 0, 0, 0));
  }
  // Scaling by whole pixels by hand applies only in sharp mode at an exact multiple.
  const int whole = smooth_ ? 0 : wholeScale(area);
  // When the window's pixels share the screen's layout, they are scaled into directly. Otherwise
  // SDL_BlitScaled converts formats as it scales.
  if (sameLayoutAsScreen(window->format)) {
    if (whole > 0) {
      scaleWhole(pixelAt(screenSurface_, 0, 0), pitchInPixels(screenSurface_), kScreenWidth,
                 kScreenHeight, pixelAt(window, shown.x, shown.y), pitchInPixels(window), whole);
    } else if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
                   window->pixels, window->w, window->h, 32, window->pitch, kPixelFormat)) {
      // The window's pixels seen as the screen's own format, so that SDL
      // scales without converting.
      SDL_Rect into = shown;
      if (smooth_) {
        SDL_SoftStretchLinear(screenSurface_, nullptr, view, &into);
      } else {
        SDL_BlitScaled(screenSurface_, nullptr, view, &into);
      }
      SDL_FreeSurface(view);
    }
  } else {
    SDL_Rect into = shown;
    SDL_BlitScaled(screenSurface_, nullptr, window, &into);
  }
  SDL_UpdateWindowSurface(window_);
}

bool SdlGraphics::saveScreen(const std::string& path) {
  if (!renderer_) return false;
  // In software the screen surface is saved directly after a flush. On the GPU its texture is
  // first read back into a surface.
  if (drawsInSoftware()) {
    SDL_RenderFlush(renderer_);
    return IMG_SavePNG(screenSurface_, path.c_str()) == 0;
  }
  SDL_Surface* surface = readPixels(screen_, kScreenWidth, kScreenHeight);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace platform::sdl
