#include "platform/web/pixel_graphics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/web/png_decoder.h"

namespace platform::web {
namespace {

int clampByte(int value) { return std::clamp(value, 0, 255); }

bool anyTransparentPixel(const std::vector<std::uint32_t>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(),
                     [](std::uint32_t p) { return (p >> 24) != 0xFF; });
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The outline of a circle, each pixel once, row by row (the desktop's own).
std::vector<std::pair<int, int>> circleOutline(int cx, int cy, int radius) {
  std::vector<std::pair<int, int>> points;  // (y, x)
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    const std::pair<int, int> octants[8] = {{cy + y, cx + x}, {cy + x, cx + y}, {cy + x, cx - y},
                                            {cy + y, cx - x}, {cy - y, cx - x}, {cy - x, cx - y},
                                            {cy - x, cx + y}, {cy - y, cx + x}};
    points.insert(points.end(), std::begin(octants), std::end(octants));
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

}  // namespace

PixelGraphics::PixelGraphics(GamePathResolver& paths) : paths_(paths) {
  screen_.width = kScreenWidth;
  screen_.height = kScreenHeight;
  screen_.drawable = true;
  screen_.hasAlpha = false;
  screen_.pixels.assign(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0xFF000000u);
}

PixelGraphics::Image* PixelGraphics::find(ImageHandle image) {
  const auto found = images_.find(image);
  return found == images_.end() ? nullptr : &found->second;
}

PixelGraphics::Image& PixelGraphics::target() {
  Image* image = target_ == kBackBuffer ? nullptr : find(target_);
  return image ? *image : screen_;
}

ImageHandle PixelGraphics::loadImage(const std::string& path) {
  const auto resolved = paths_.resolve(path);
  const auto bytes = resolved ? readFile(*resolved) : std::nullopt;
  auto picture = bytes ? decodePng(*bytes) : std::nullopt;
  if (!picture) return kNoHandle;
  Image image;
  image.width = picture->width;
  image.height = picture->height;
  image.hasAlpha = anyTransparentPixel(picture->pixels);
  image.pixels = std::move(picture->pixels);
  const ImageHandle handle = nextHandle_++;
  images_.emplace(handle, std::move(image));
  return handle;
}

std::vector<ImageHandle> PixelGraphics::loadImageCells(const std::string& path, int count,
                                                       int columns, int rows, int cellW,
                                                       int cellH) {
  std::vector<ImageHandle> handles(static_cast<std::size_t>(std::max(count, 0)), kNoHandle);
  if (count <= 0 || columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 ||
      count > columns * rows) {
    return handles;
  }
  const ImageHandle sheetHandle = loadImage(path);
  const Image* sheet = find(sheetHandle);
  if (!sheet) return handles;
  if (sheet->width >= columns * cellW && sheet->height >= ((count - 1) / columns + 1) * cellH) {
    for (int i = 0; i < count; ++i) {
      Image cell;
      cell.width = cellW;
      cell.height = cellH;
      cell.pixels.resize(static_cast<std::size_t>(cellW * cellH));
      const int x0 = (i % columns) * cellW;
      const int y0 = (i / columns) * cellH;
      for (int y = 0; y < cellH; ++y) {
        std::copy_n(&sheet->pixels[static_cast<std::size_t>((y0 + y) * sheet->width + x0)], cellW,
                    &cell.pixels[static_cast<std::size_t>(y * cellW)]);
      }
      cell.hasAlpha = anyTransparentPixel(cell.pixels);
      handles[static_cast<std::size_t>(i)] = nextHandle_++;
      images_.emplace(handles[static_cast<std::size_t>(i)], std::move(cell));
    }
  }
  images_.erase(sheetHandle);
  return handles;
}

ImageHandle PixelGraphics::makeImage(int width, int height, bool withAlpha) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return kNoHandle;
  Image image;
  image.width = width;
  image.height = height;
  image.drawable = true;
  image.hasAlpha = withAlpha;
  image.pixels.assign(static_cast<std::size_t>(width * height), withAlpha ? 0u : 0xFF000000u);
  const ImageHandle handle = nextHandle_++;
  images_.emplace(handle, std::move(image));
  return handle;
}

void PixelGraphics::deleteImage(ImageHandle image) {
  images_.erase(image);
  if (target_ == image) target_ = kBackBuffer;
}

void PixelGraphics::deleteAllImages() {
  images_.clear();
  target_ = kBackBuffer;
}

ImageSize PixelGraphics::imageSize(ImageHandle handle) {
  const Image* image = find(handle);
  return image ? ImageSize{image->width, image->height} : ImageSize{};
}

void PixelGraphics::setDrawTarget(ImageHandle handle) {
  if (handle != kBackBuffer) {
    const Image* image = find(handle);
    if (!image || !image->drawable) return;
  }
  target_ = handle;
}

void PixelGraphics::clearTarget() {
  Image& image = target();
  std::fill(image.pixels.begin(), image.pixels.end(), image.hasAlpha ? 0u : 0xFF000000u);
}

void PixelGraphics::captureScreen(int x1, int y1, int x2, int y2, ImageHandle handle) {
  Image* image = find(handle);
  if (!image || !image->drawable) return;
  const int left = std::max(std::min(x1, x2), 0);
  const int top = std::max(std::min(y1, y2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight);
  for (int y = top; y < bottom && y - top < image->height; ++y) {
    for (int x = left; x < right && x - left < image->width; ++x) {
      image->pixels[static_cast<std::size_t>((y - top) * image->width + (x - left))] =
          screen_.pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
    }
  }
}

void PixelGraphics::setBlendMode(BlendMode mode, int param) {
  blendMode_ = mode;
  blendParam_ = clampByte(param);
}

void PixelGraphics::setBrightness(int r, int g, int b) {
  brightR_ = clampByte(r);
  brightG_ = clampByte(g);
  brightB_ = clampByte(b);
}

PixelGraphics::Blend PixelGraphics::blendFor(const Image* image, bool transparent) const {
  Blend blend;
  blend.add = blendMode_ == BlendMode::Add;
  blend.alphaMod = blendMode_ == BlendMode::None ? 255u : static_cast<std::uint32_t>(blendParam_);
  blend.r = static_cast<std::uint32_t>(brightR_);
  blend.g = static_cast<std::uint32_t>(brightG_);
  blend.b = static_cast<std::uint32_t>(brightB_);
  if (image && !transparent && image->hasAlpha) blend.orMask = 0xFF000000u;
  if (invertingColours()) blend.xorMask = 0x00FFFFFFu;
  return blend;
}

// SDL's software blits: a picture blended without opacity or brightness
// takes SDL's fast path (products shifted down by 8), anything else its
// general one (exact division by 255, the source premultiplied).
void PixelGraphics::blendPixel(std::uint32_t& destination, std::uint32_t source,
                               const Blend& blend) {
  source = (source | blend.orMask) ^ blend.xorMask;
  std::uint32_t a = source >> 24;
  std::uint32_t r = (source >> 16) & 0xFF;
  std::uint32_t g = (source >> 8) & 0xFF;
  std::uint32_t b = source & 0xFF;
  const bool modulated =
      blend.alphaMod != 255 || blend.r != 255 || blend.g != 255 || blend.b != 255;
  if (!blend.add && !modulated) {
    if (a == 0) return;
    if (a == 255) {
      destination = source;
      return;
    }
    const std::uint32_t d = destination;
    const std::uint32_t inverse = 255 - a;
    const std::uint32_t outA = ((255 * a) >> 8) + (((d >> 24) * inverse) >> 8);
    const std::uint32_t outR = ((r * a) >> 8) + ((((d >> 16) & 0xFF) * inverse) >> 8);
    const std::uint32_t outG = ((g * a) >> 8) + ((((d >> 8) & 0xFF) * inverse) >> 8);
    const std::uint32_t outB = ((b * a) >> 8) + (((d & 0xFF) * inverse) >> 8);
    destination = (outA << 24) | (outR << 16) | (outG << 8) | outB;
    return;
  }
  if (blend.r != 255) r = r * blend.r / 255;
  if (blend.g != 255) g = g * blend.g / 255;
  if (blend.b != 255) b = b * blend.b / 255;
  if (blend.alphaMod != 255) a = a * blend.alphaMod / 255;
  if (a < 255) {
    r = r * a / 255;
    g = g * a / 255;
    b = b * a / 255;
  }
  const std::uint32_t d = destination;
  std::uint32_t dA = d >> 24;
  std::uint32_t dR = (d >> 16) & 0xFF;
  std::uint32_t dG = (d >> 8) & 0xFF;
  std::uint32_t dB = d & 0xFF;
  if (blend.add) {
    dR = std::min(255u, dR + r);
    dG = std::min(255u, dG + g);
    dB = std::min(255u, dB + b);
  } else {
    dR = r + ((255 - a) * dR) / 255;
    dG = g + ((255 - a) * dG) / 255;
    dB = b + ((255 - a) * dB) / 255;
    dA = a + ((255 - a) * dA) / 255;
  }
  destination = (dA << 24) | (dR << 16) | (dG << 8) | dB;
}

void PixelGraphics::drawPixels(int x, int y, int width, int height, const std::uint32_t* pixels) {
  Image& into = target();
  const Blend blend = blendFor(nullptr, true);
  for (int row = std::max(0, -y); row < height && y + row < into.height; ++row) {
    for (int column = std::max(0, -x); column < width && x + column < into.width; ++column) {
      blendPixel(into.pixels[static_cast<std::size_t>((y + row) * into.width + x + column)],
                 pixels[static_cast<std::size_t>(row * width + column)], blend);
    }
  }
}

void PixelGraphics::drawImage(int x, int y, ImageHandle image, bool transparent) {
  drawImageRegion(x, y, 0, 0, imageSize(image).width, imageSize(image).height, image, transparent,
                  false);
}

void PixelGraphics::drawImageMirrored(int x, int y, ImageHandle image, bool transparent) {
  drawImageRegion(x, y, 0, 0, imageSize(image).width, imageSize(image).height, image, transparent,
                  true);
}

void PixelGraphics::drawImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                                    ImageHandle handle, bool transparent, bool mirrored) {
  const Image* image = find(handle);
  if (!image || width <= 0 || height <= 0) return;
  // Only what lies inside the picture.
  const int left = std::max(srcX, 0);
  const int top = std::max(srcY, 0);
  const int right = std::min(srcX + width, image->width);
  const int bottom = std::min(srcY + height, image->height);
  if (left >= right || top >= bottom) return;
  const int drawW = right - left;
  x += mirrored ? srcX + width - right : left - srcX;
  y += top - srcY;
  Image& into = target();
  const Blend blend = blendFor(image, transparent);
  for (int row = std::max(0, -y); row < bottom - top && y + row < into.height; ++row) {
    const std::uint32_t* from =
        &image->pixels[static_cast<std::size_t>((top + row) * image->width + left)];
    std::uint32_t* to = &into.pixels[static_cast<std::size_t>((y + row) * into.width)];
    for (int column = std::max(0, -x); column < drawW && x + column < into.width; ++column) {
      const int sourceColumn = mirrored ? drawW - 1 - column : column;
      blendPixel(to[x + column], from[sourceColumn], blend);
    }
  }
}

void PixelGraphics::drawImageRotated(double x, double y, double scale, double radians,
                                     ImageHandle handle, bool transparent, bool mirrored) {
  const Image* image = find(handle);
  if (!image || !(scale > 0) || !std::isfinite(radians) || !std::isfinite(x) || !std::isfinite(y)) {
    return;
  }
  const double width = image->width * scale;
  const double height = image->height * scale;
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  // Unturned and unscaled: the plain copy SDL makes, its corner cut to whole
  // pixels.
  if (scale == 1.0 && sine == 0.0 && cosine == 1.0) {
    const int left = static_cast<int>(static_cast<float>(x - width / 2));
    const int top = static_cast<int>(static_cast<float>(y - height / 2));
    drawImageRegion(left, top, 0, 0, image->width, image->height, handle, transparent, mirrored);
    return;
  }
  const double reach = std::hypot(width, height) / 2 + 1;
  Image& into = target();
  const Blend blend = blendFor(image, transparent);
  const int x0 = std::max(0, static_cast<int>(std::floor(x - reach)));
  const int x1 = std::min(into.width - 1, static_cast<int>(std::ceil(x + reach)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y - reach)));
  const int y1 = std::min(into.height - 1, static_cast<int>(std::ceil(y + reach)));
  // Each screen pixel's centre, turned back into the picture (nearest pixel).
  for (int py = y0; py <= y1; ++py) {
    const double dy = py + 0.5 - y;
    for (int px = x0; px <= x1; ++px) {
      const double dx = px + 0.5 - x;
      const double u = (dx * cosine + dy * sine) / scale + image->width / 2.0;
      const double v = (-dx * sine + dy * cosine) / scale + image->height / 2.0;
      if (u < 0 || v < 0 || u >= image->width || v >= image->height) continue;
      int column = static_cast<int>(u);
      if (mirrored) column = image->width - 1 - column;
      blendPixel(
          into.pixels[static_cast<std::size_t>(py * into.width + px)],
          image->pixels[static_cast<std::size_t>(static_cast<int>(v) * image->width + column)],
          blend);
    }
  }
}

void PixelGraphics::drawCircleGauge(int x, int y, double percent, ImageHandle handle) {
  const Image* image = find(handle);
  if (!image || !(percent > 0)) return;
  const double end = std::min(percent, 100.0) / 100.0 * 2 * std::numbers::pi;
  Image& into = target();
  const Blend blend = blendFor(image, true);
  const int left = x - image->width / 2;
  const int top = y - image->height / 2;
  for (int row = 0; row < image->height; ++row) {
    const int py = top + row;
    if (py < 0 || py >= into.height) continue;
    for (int column = 0; column < image->width; ++column) {
      const int px = left + column;
      if (px < 0 || px >= into.width) continue;
      // Clockwise from 12 o'clock, measured at the pixel's centre.
      const double dx = column + 0.5 - image->width / 2.0;
      const double dy = row + 0.5 - image->height / 2.0;
      double angle = std::atan2(dx, -dy);
      if (angle < 0) angle += 2 * std::numbers::pi;
      if (angle >= end) continue;
      blendPixel(into.pixels[static_cast<std::size_t>(py * into.width + px)],
                 image->pixels[static_cast<std::size_t>(row * image->width + column)], blend);
    }
  }
}

std::uint32_t PixelGraphics::primitiveColour(Color color, std::uint32_t& alpha) const {
  const bool invert = invertingColours();
  auto channel = [invert](std::uint8_t value, int bright) {
    const int base = invert ? 255 - value : value;
    return static_cast<std::uint32_t>(base * bright / 255);
  };
  alpha = blendMode_ == BlendMode::None ? 255u : static_cast<std::uint32_t>(blendParam_);
  return (channel(color.r, brightR_) << 16) | (channel(color.g, brightG_) << 8) |
         channel(color.b, brightB_);
}

// SDL's filled rectangles: the colour premultiplied by its alpha, then each
// channel of the target kept by the rest.
void PixelGraphics::fillSpan(int x1, int x2, int y, Color color) {
  Image& into = target();
  if (y < 0 || y >= into.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, into.width - 1);
  if (x1 > x2) return;
  std::uint32_t a = 255;
  const std::uint32_t rgb = primitiveColour(color, a);
  std::uint32_t r = (rgb >> 16) & 0xFF;
  std::uint32_t g = (rgb >> 8) & 0xFF;
  std::uint32_t b = rgb & 0xFF;
  std::uint32_t* row = &into.pixels[static_cast<std::size_t>(y * into.width)];
  if (blendMode_ == BlendMode::None) {
    std::fill(row + x1, row + x2 + 1, (a << 24) | rgb);
    return;
  }
  r = r * a / 255;
  g = g * a / 255;
  b = b * a / 255;
  const std::uint32_t inverse = 255 - a;
  for (int x = x1; x <= x2; ++x) {
    const std::uint32_t d = row[x];
    std::uint32_t dA = d >> 24;
    std::uint32_t dR = (d >> 16) & 0xFF;
    std::uint32_t dG = (d >> 8) & 0xFF;
    std::uint32_t dB = d & 0xFF;
    if (blendMode_ == BlendMode::Add) {
      dR = std::min(255u, dR + r);
      dG = std::min(255u, dG + g);
      dB = std::min(255u, dB + b);
    } else {
      dR = dR * inverse / 255 + r;
      dG = dG * inverse / 255 + g;
      dB = dB * inverse / 255 + b;
      dA = dA * inverse / 255 + a;
    }
    row[x] = (dA << 24) | (dR << 16) | (dG << 8) | dB;
  }
}

void PixelGraphics::plot(int x, int y, Color color) { fillSpan(x, x, y, color); }

void PixelGraphics::drawBox(int x1, int y1, int x2, int y2, Color color, bool filled) {
  // The corner (x2, y2) itself lies outside the box.
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int right = std::max(x1, x2) - 1;
  const int bottom = std::max(y1, y2) - 1;
  if (right < left || bottom < top) return;
  if (filled) {
    for (int y = top; y <= bottom; ++y) fillSpan(left, right, y, color);
    return;
  }
  fillSpan(left, right, top, color);
  if (bottom != top) fillSpan(left, right, bottom, color);
  for (int y = top + 1; y < bottom; ++y) {
    plot(left, y, color);
    if (right != left) plot(right, y, color);
  }
}

void PixelGraphics::drawCircle(int x, int y, int radius, Color color, bool filled) {
  if (radius < 0) return;
  const auto outline = circleOutline(x, y, radius);
  if (!filled) {
    for (const auto& [py, px] : outline) plot(px, py, color);
    return;
  }
  // One span per row between the outline's ends: no pixel twice.
  for (std::size_t i = 0; i < outline.size();) {
    std::size_t j = i;
    while (j + 1 < outline.size() && outline[j + 1].first == outline[i].first) ++j;
    fillSpan(outline[i].second, outline[j].second, outline[i].first, color);
    i = j + 1;
  }
}

void PixelGraphics::drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) {
  if (thickness <= 1) {
    // Both ends drawn, every pixel once.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      plot(x1, y1, color);
      if (x1 == x2 && y1 == y2) return;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x1 += sx;
      }
      if (twice <= dx) {
        error += dx;
        y1 += sy;
      }
    }
  }
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  // The band of the line's width around it: pixel centres within half the
  // thickness of the segment, and between its ends.
  const double half = thickness / 2.0;
  const int left = static_cast<int>(std::floor(std::min(x1, x2) - half));
  const int right = static_cast<int>(std::ceil(std::max(x1, x2) + half));
  const int top = static_cast<int>(std::floor(std::min(y1, y2) - half));
  const int bottom = static_cast<int>(std::ceil(std::max(y1, y2) + half));
  for (int py = top; py <= bottom; ++py) {
    int first = right + 1;
    int last = left - 1;
    for (int px = left; px <= right; ++px) {
      const double cx = px + 0.5 - x1;
      const double cy = py + 0.5 - y1;
      const double along = (cx * dx + cy * dy) / length;
      const double across = (cx * dy - cy * dx) / length;
      if (along >= 0 && along < length && std::fabs(across) <= half) {
        first = std::min(first, px);
        last = std::max(last, px);
      }
    }
    if (first <= last) fillSpan(first, last, py, color);
  }
}

}  // namespace platform::web
