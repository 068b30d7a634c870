// SPDX-License-Identifier: MIT
#include <algorithm>

#include "platform/headless/headless_roles.h"
#include "platform/headless/image_header.h"

namespace platform::headless {
namespace {

// Any value outside the four listed modes is logged as "?".
const char* blendName(BlendMode mode) {
  switch (mode) {
    case BlendMode::None:
      return "none";
    case BlendMode::Alpha:
      return "alpha";
    case BlendMode::Add:
      return "add";
    case BlendMode::InvertedAlpha:
      return "inverted";
  }
  return "?";
}

}  // namespace

// Handles are 1-based positions in images_. Zero, negative, past-the-end and deleted handles all
// give nullptr. Deleted slots stay in place, so handle numbers are never reused.
const HeadlessGraphics::Image* HeadlessGraphics::find(ImageHandle image) const {
  if (image < 1 || static_cast<std::size_t>(image) > images_.size()) return nullptr;
  const Image& found = images_[static_cast<std::size_t>(image) - 1];
  return found.alive ? &found : nullptr;
}

// The handle is the vector's size after the push; the first image ever added is 1, the next 2.
ImageHandle HeadlessGraphics::add(std::string path, ImageSize size) {
  images_.push_back(Image{true, std::move(path), size});
  return static_cast<ImageHandle>(images_.size());
}

// Made images, deleted handles and unknown handles all give "".
std::string HeadlessGraphics::pathOf(ImageHandle image) const {
  const Image* found = find(image);
  return found ? found->path : std::string();
}

// The handle's path is looked up at log time, so a deleted or unknown handle logs an empty path.
void HeadlessGraphics::logDraw(const char* op, Args args, ImageHandle image) {
  log_.add(op, std::move(args), pathOf(image));
}

ImageHandle HeadlessGraphics::loadImage(const std::string& path) {
  // No pixels are decoded; only the header size from readImageSize is needed. A file that is
  // missing or has an unreadable header gives kNoHandle. The recorded path is the game's spelling,
  // not the resolved one.
  const auto file = resolver_.resolve(path);
  const auto size = file ? readImageSize(*file) : std::nullopt;
  const ImageHandle handle = size ? add(path, *size) : kNoHandle;
  if (log_.on) log_.add("loadImage", Args()("handle", handle), path);
  return handle;
}

std::vector<ImageHandle> HeadlessGraphics::loadImageCells(const std::string& path, int count,
                                                          int columns, int rows, int cellW,
                                                          int cellH) {
  // A count of zero or less gives an empty vector and adds no images.
  std::vector<ImageHandle> handles(count > 0 ? static_cast<std::size_t>(count) : 0, kNoHandle);
  const auto file = resolver_.resolve(path);
  // The source file is checked once. Every cell then gets cellW x cellH, whatever columns, rows or
  // the picture's real size are, and the cells get consecutive handles. For example, count 3 into
  // an empty images_ gives 1, 2 and 3.
  if (file && readImageSize(*file)) {
    for (ImageHandle& handle : handles) handle = add(path, ImageSize{cellW, cellH});
  }
  if (log_.on) {
    // Only the first handle is logged, since the rest follow it consecutively.
    log_.add("loadImageCells",
             Args()("count", count)("columns", columns)("rows", rows)("cellW", cellW)(
                 "cellH", cellH)("first", handles.empty() ? kNoHandle : handles.front()),
             path);
  }
  return handles;
}

ImageHandle HeadlessGraphics::makeImage(int width, int height, bool withAlpha) {
  // A made image has an empty path; withAlpha is only logged.
  const ImageHandle handle = add("", ImageSize{width, height});
  if (log_.on) {
    log_.add("makeImage",
             Args()("width", width)("height", height)("alpha", withAlpha)("handle", handle));
  }
  return handle;
}

void HeadlessGraphics::deleteImage(ImageHandle image) {
  // The call is logged before the image is marked dead, so the entry still shows its path.
  if (log_.on) logDraw("deleteImage", Args()("image", image), image);
  // Deleting an unknown or already deleted handle changes nothing.
  if (find(image)) images_[static_cast<std::size_t>(image) - 1].alive = false;
}

void HeadlessGraphics::deleteAllImages() {
  // Slots are only marked dead, not removed, so later images keep counting on from the highest
  // handle given so far.
  for (Image& image : images_) image.alive = false;
  if (log_.on) log_.add("deleteAllImages", Args());
}

// An unknown or deleted handle gives a default-constructed ImageSize.
ImageSize HeadlessGraphics::imageSize(ImageHandle image) {
  const Image* found = find(image);
  return found ? found->size : ImageSize{};
}

// The target is only logged; no draw target is tracked.
void HeadlessGraphics::setDrawTarget(ImageHandle target) {
  if (log_.on) logDraw("setDrawTarget", Args()("target", target), target);
}

void HeadlessGraphics::clearTarget() {
  if (log_.on) log_.add("clearTarget", Args());
}

void HeadlessGraphics::captureScreen(int x1, int y1, int x2, int y2, ImageHandle image) {
  if (!log_.on) return;
  logDraw("captureScreen", Args()("x1", x1)("y1", y1)("x2", x2)("y2", y2)("image", image), image);
}

void HeadlessGraphics::setBlendMode(BlendMode mode, int param) {
  if (log_.on) log_.add("setBlendMode", Args()("mode", blendName(mode))("param", param));
}

void HeadlessGraphics::setBrightness(int r, int g, int b) {
  // Out-of-range levels clamp, as on the screen.
  const auto level = [](int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); };
  brightness_ = Color{level(r), level(g), level(b)};
  if (log_.on) log_.add("setBrightness", Args()("r", r)("g", g)("b", b));
}

void HeadlessGraphics::drawImage(int x, int y, ImageHandle image, bool transparent) {
  // Nothing here checks the handle, so a draw with kNoHandle is still logged, with an empty path.
  if (!log_.on) return;
  logDraw("drawImage", Args()("x", x)("y", y)("image", image)("transparent", transparent), image);
}

void HeadlessGraphics::drawImageMirrored(int x, int y, ImageHandle image, bool transparent) {
  if (!log_.on) return;
  logDraw("drawImageMirrored", Args()("x", x)("y", y)("image", image)("transparent", transparent),
          image);
}

void HeadlessGraphics::drawImageRotated(double x, double y, double scale, double radians,
                                        ImageHandle image, bool transparent, bool mirrored) {
  if (!log_.on) return;
  logDraw("drawImageRotated",
          Args()("x", x)("y", y)("scale", scale)("rad", radians)("image", image)(
              "transparent", transparent)("mirrored", mirrored),
          image);
}

void HeadlessGraphics::drawImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                                       ImageHandle image, bool transparent, bool mirrored) {
  if (!log_.on) return;
  logDraw("drawImageRegion",
          Args()("x", x)("y", y)("srcX", srcX)("srcY", srcY)("width", width)("height", height)(
              "image", image)("transparent", transparent)("mirrored", mirrored),
          image);
}

void HeadlessGraphics::drawCircleGauge(int x, int y, double percent, ImageHandle image) {
  if (!log_.on) return;
  logDraw("drawCircleGauge", Args()("x", x)("y", y)("percent", percent)("image", image), image);
}

// Shape calls take no handle, so their entries have no path.
void HeadlessGraphics::drawBox(int x1, int y1, int x2, int y2, Color color, bool filled) {
  if (!log_.on) return;
  log_.add("drawBox",
           Args()("x1", x1)("y1", y1)("x2", x2)("y2", y2)("color", color)("filled", filled));
}

void HeadlessGraphics::drawCircle(int x, int y, int radius, Color color, bool filled) {
  if (!log_.on) return;
  log_.add("drawCircle",
           Args()("x", x)("y", y)("radius", radius)("color", color)("filled", filled));
}

void HeadlessGraphics::drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) {
  if (!log_.on) return;
  log_.add("drawLine",
           Args()("x1", x1)("y1", y1)("x2", x2)("y2", y2)("color", color)("thickness", thickness));
}

void HeadlessGraphics::textDrawn(int x, int y, std::string_view text, int advance) {
  // One cell per byte, as the sprite fonts draw.
  if (log_.textsOn) log_.addText(text, x, y, brightness_, static_cast<int>(text.size()) * advance);
  // The advance is not logged; only the recorded text keeps it, as its width.
  if (log_.on) log_.add("textDrawn", Args()("x", x)("y", y)("text", std::string(text)));
}

}  // namespace platform::headless
