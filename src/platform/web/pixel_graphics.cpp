// SPDX-License-Identifier: MIT
#include "platform/web/pixel_graphics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/pixels/blend_rules.h"
#include "platform/pixels/circle_gauge.h"
#include "platform/pixels/turned_pixels.h"
#include "platform/web/png_decoder.h"

namespace platform::web {

using pixels::fadedPixel;
using pixels::gaugeCovers;
using pixels::gaugeEnd;
using pixels::keptThrough;
using pixels::turnAsSdl;
using pixels::TurnedPixels;

namespace {

// Used for the blend parameter and the brightness channels: 300 becomes 255 and -5 becomes 0.
int clampByte(int value) { return std::clamp(value, 0, 255); }

// Decides an image's hasAlpha flag: a picture whose every pixel has alpha 0xFF counts as opaque
// and can take the plain-copy path in blendRows. An empty picture gives false.
bool anyTransparentPixel(const std::vector<std::uint32_t>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(),
                     [](std::uint32_t p) { return (p >> 24) != 0xFF; });
}

// The whole file as bytes. A file that cannot be opened gives nullopt, which loadImage turns into
// kNoHandle.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The outline of a circle, each pixel once, row by row (the desktop's own).
// The points (x, y) of the first octant of the desktop's circle outline,
// from (radius, 0) until x < y; the others are their mirror images.
template <typename Point>
void forEachOctantPoint(int radius, Point&& point) {
  // A midpoint walk: y rises by one each step, and x falls when the error term says the outline
  // has moved inward. For radius 3 the error starts at -2 and the points are (3,0), (3,1), (2,2).
  // Radius 0 gives the single point (0,0).
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    point(x, y);
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

// Points are kept as (y, x) so that sorting orders them row by row. unique drops the copies that
// the eight mirror images make on the axes and diagonals, where x == y or y == 0. This way plot
// never blends a pixel twice.
std::vector<std::pair<int, int>> circleOutline(int cx, int cy, int radius) {
  std::vector<std::pair<int, int>> points;  // (y, x)
  forEachOctantPoint(radius, [&](int x, int y) {
    const std::pair<int, int> octants[8] = {{cy + y, cx + x}, {cy + x, cx + y}, {cy + x, cx - y},
                                            {cy + y, cx - x}, {cy - y, cx - x}, {cy - x, cx - y},
                                            {cy - x, cx + y}, {cy - y, cx + x}};
    points.insert(points.end(), std::begin(octants), std::end(octants));
  });
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

}  // namespace

// The screen starts as opaque black in ARGB, with alpha in the top byte as everywhere in this
// file. It is drawable, so touch keeps its ink area, and it has no alpha, so clearing it gives
// opaque black.
PixelGraphics::PixelGraphics(GamePathResolver& paths) : paths_(paths) {
  screen_.width = kScreenWidth;
  screen_.height = kScreenHeight;
  screen_.drawable = true;
  screen_.hasAlpha = false;
  screen_.pixels.assign(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0xFF000000u);
}

// Any handle not in images_ gives nullptr, so every caller quietly does nothing for it.
PixelGraphics::Image* PixelGraphics::find(ImageHandle image) {
  const auto found = images_.find(image);
  return found == images_.end() ? nullptr : &found->second;
}

// Falls back to the screen if the target handle is not found. deleteImage also resets target_, so
// the target is never a deleted image.
PixelGraphics::Image& PixelGraphics::target() {
  Image* image = target_ == kBackBuffer ? nullptr : find(target_);
  return image ? *image : screen_;
}

// Resolving the path, reading the file and decoding the PNG each stop at a failure, and any
// failure gives kNoHandle. The image is not marked drawable here, so it cannot become a draw
// target. blendRows may also cache runs and faded copies of it, because its pixels do not change.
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

// One handle per cell, taken row by row, left to right. All handles stay kNoHandle on bad
// arguments, an unloadable sheet or a sheet too small. A negative count gives an empty vector.
std::vector<ImageHandle> PixelGraphics::loadImageCells(const std::string& path, int count,
                                                       int columns, int rows, int cellW,
                                                       int cellH) {
  std::vector<ImageHandle> handles(static_cast<std::size_t>(std::max(count, 0)), kNoHandle);
  if (count <= 0 || columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 ||
      count > columns * rows) {
    return handles;
  }
  // The sheet is loaded as an ordinary image only to be cut up. It is erased below on every path,
  // so only the cells keep handles.
  const ImageHandle sheetHandle = loadImage(path);
  const Image* sheet = find(sheetHandle);
  if (!sheet) return handles;
  // Only the rows that count actually uses must fit. With count 10 and 4 columns that is (9 / 4 +
  // 1) = 3 rows, so the sheet must be 4 * cellW wide and 3 * cellH tall.
  if (sheet->width >= columns * cellW && sheet->height >= ((count - 1) / columns + 1) * cellH) {
    for (int i = 0; i < count; ++i) {
      Image cell;
      cell.width = cellW;
      cell.height = cellH;
      cell.pixels.resize(static_cast<std::size_t>(cellW * cellH));
      // Cell i sits at column i % columns and row i / columns. With 4 columns, cell 5 starts at
      // (cellW, cellH).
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

// Sizes must be 1..4096 on each side. An image with alpha starts fully clear (0), and one without
// starts opaque black. Both are drawable, so they can be draw targets and have an ink area.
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

// Cached turns keyed on this handle are dropped with it. The target falls back to the back buffer
// so that target() never looks for a deleted image.
void PixelGraphics::deleteImage(ImageHandle image) {
  images_.erase(image);
  std::erase_if(turned_, [image](const auto& kept) { return kept.first.image == image; });
  if (target_ == image) target_ = kBackBuffer;
}

// nextHandle_ is not reset here, so handles keep counting up after a clear.
void PixelGraphics::deleteAllImages() {
  images_.clear();
  turned_.clear();
  turnedPixels_ = 0;
  target_ = kBackBuffer;
}

// An unknown handle gives 0x0, which makes drawImage and drawImageMirrored draw nothing.
ImageSize PixelGraphics::imageSize(ImageHandle handle) {
  const Image* image = find(handle);
  return image ? ImageSize{image->width, image->height} : ImageSize{};
}

// Only the back buffer or a drawable image is accepted. Any other handle leaves the previous
// target in place.
void PixelGraphics::setDrawTarget(ImageHandle handle) {
  if (handle != kBackBuffer) {
    const Image* image = find(handle);
    if (!image || !image->drawable) return;
  }
  target_ = handle;
}

void PixelGraphics::clearTarget() {
  Image& image = target();
  // Clear for an image with alpha, opaque black otherwise, matching what makeImage starts with.
  // Emptying the ink lets additive draws of this image skip it entirely until something is drawn
  // into it again.
  std::fill(image.pixels.begin(), image.pixels.end(), image.hasAlpha ? 0u : 0xFF000000u);
  image.ink = Area{};
}

// Grows the drawable image's ink box, where right and bottom are exclusive, to cover the given
// box. The box is not clipped to the image. For example, ink {10,10,20,20} touched with
// (5,15,10,10) becomes {5,10,20,25}. An empty ink box (right <= left) is simply replaced.
void PixelGraphics::touch(Image& image, int x, int y, int width, int height) {
  if (!image.drawable || width <= 0 || height <= 0) return;
  Area& ink = image.ink;
  if (ink.right <= ink.left) {
    ink = Area{x, y, x + width, y + height};
    return;
  }
  ink.left = std::min(ink.left, x);
  ink.top = std::min(ink.top, y);
  ink.right = std::max(ink.right, x + width);
  ink.bottom = std::max(ink.bottom, y + height);
}

// Copies raw pixels of the screen, without blending, to the image's top-left corner. The corners
// may come in either order, and the copy is clipped to the screen and to the image's size.
// (700,-10,600,50) copies screen columns 600..639 and rows 0..49.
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
  // A rectangle that clips to nothing has a width or height <= 0, which touch ignores.
  touch(*image, 0, 0, right - left, bottom - top);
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

// The state one draw uses. None means full opacity whatever the parameter. A picture drawn without
// transparency gets an orMask that forces each pixel's alpha to 255. Inverting sets an xorMask
// over the colour bits only. drawPixels passes no image, so it never gets the orMask.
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
  // Masks first, so that forced opacity and inversion feed both paths below.
  source = (source | blend.orMask) ^ blend.xorMask;
  std::uint32_t a = source >> 24;
  std::uint32_t r = (source >> 16) & 0xFF;
  std::uint32_t g = (source >> 8) & 0xFF;
  std::uint32_t b = source & 0xFF;
  const bool modulated =
      blend.alphaMod != 255 || blend.r != 255 || blend.g != 255 || blend.b != 255;
  // The fast path shifts by 8 instead of dividing by 255. So a = 128 white over opaque black gives
  // R = (255 * 128) >> 8 = 127 and alpha 127 + 126 = 253, not 255.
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
  // Brightness scales each channel, opacity scales alpha, and the colour is then premultiplied by
  // the resulting alpha. Opaque white at opacity 128 becomes R = 128.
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
  // Adding saturates each channel at 255 and leaves the destination alpha as it was. Blending over
  // keeps (255 - a) / 255 of each destination channel. At R = 128 and a = 128 over black, the
  // result is R = 128.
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

// The block must hold width * height ARGB pixels, drawn with the current blend and transparency
// kept. The rows and columns outside the target are skipped. The ink area is grown by the
// unclipped box.
void PixelGraphics::drawPixels(int x, int y, int width, int height, const std::uint32_t* pixels) {
  Image& into = target();
  touch(into, x, y, width, height);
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

// Source rectangles may stick out of the picture, and the destination may stick out of the target.
// Both are cut down here before blendRows sees an exact rectangle of rows.
void PixelGraphics::drawImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                                    ImageHandle handle, bool transparent, bool mirrored) {
  Image* image = find(handle);
  if (!image || width <= 0 || height <= 0) return;
  // Only what lies inside the picture.
  int left = std::max(srcX, 0);
  int top = std::max(srcY, 0);
  int right = std::min(srcX + width, image->width);
  int bottom = std::min(srcY + height, image->height);
  if (left >= right || top >= bottom) return;
  // When mirrored, the columns cut from the source's right end would have landed on the left. So
  // srcX 0 with width 100 on an 80-wide picture moves x by 20, and unmirrored srcX -5 moves x by
  // 5.
  x += mirrored ? srcX + width - right : left - srcX;
  y += top - srcY;
  // Adding black changes nothing: of a drawable image only what was drawn
  // into it since it was cleared needs adding.
  if (image->drawable && blendMode_ == BlendMode::Add && !mirrored) {
    // The ink box is in the image's own coordinates, like left..right, so the two intersect
    // directly. The destination moves by as much as the source's corner moved.
    const int inkLeft = std::max(left, image->ink.left);
    const int inkTop = std::max(top, image->ink.top);
    const int inkRight = std::min(right, image->ink.right);
    const int inkBottom = std::min(bottom, image->ink.bottom);
    if (inkLeft >= inkRight || inkTop >= inkBottom) return;
    x += inkLeft - left;
    y += inkTop - top;
    left = inkLeft;
    top = inkTop;
    right = inkRight;
    bottom = inkBottom;
  }
  // And only what lies inside the target.
  Image& into = target();
  // Rows above the target drop off the source's top. bottom is then capped at the number of rows
  // left below y.
  if (y < 0) {
    top -= y;
    y = 0;
  }
  bottom = std::min(bottom, top + into.height - y);
  if (x < 0) {
    // Mirrored, the columns cut off on the left are the picture's last.
    (mirrored ? right : left) += mirrored ? x : -x;
    x = 0;
  }
  // Columns past the target's right edge come off the source's right end, or its left end when
  // mirrored.
  const int overRight = x + (right - left) - into.width;
  if (overRight > 0) (mirrored ? left : right) += mirrored ? overRight : -overRight;
  if (left >= right || top >= bottom) return;
  const Rows rows{&image->pixels[static_cast<std::size_t>(top * image->width + left)],
                  image->width,
                  &into.pixels[static_cast<std::size_t>(y * into.width + x)],
                  into.width,
                  right - left,
                  bottom - top,
                  mirrored};
  // left and top are passed on as the source rectangle's place inside the picture. The run path
  // uses them to find the picture's own rows and runs.
  blendRows(*image, rows, blendFor(image, transparent), left, top);
}

// The loops of blendPixel, each for one kind of blend, so that the usual
// ones (a plain copy, a picture over the screen, a layer added) run without
// asking at every pixel which they are. Every path gives blendPixel's
// results exactly.
void PixelGraphics::blendRows(Image& image, const Rows& rows, const Blend& blend, int left,
                              int top) {
  // The destination box is recovered from the pointer. An offset of 640 * 5 + 10 in a 640-wide
  // target is (10, 5).
  Image& into = target();
  if (into.drawable) {
    const auto at = static_cast<int>(rows.to - into.pixels.data());
    touch(into, at % into.width, at / into.width, rows.width, rows.height);
  }
  const bool modulated =
      blend.alphaMod != 255 || blend.r != 255 || blend.g != 255 || blend.b != 255;
  // The blend once the masks are applied to the pixel by the loop itself.
  Blend masked = blend;
  // Every loop below that calls blendPixel with masked has already applied the masks to the pixel.
  // Applying the xorMask a second time would undo the inversion.
  masked.orMask = 0;
  masked.xorMask = 0;
  // Visits each destination pixel with its source pixel. A mirrored row reads its source from the
  // end.
  auto each = [&rows](auto&& pixel) {
    for (int row = 0; row < rows.height; ++row) {
      const std::uint32_t* from = rows.from + static_cast<std::ptrdiff_t>(row) * rows.fromPitch;
      std::uint32_t* to = rows.to + static_cast<std::ptrdiff_t>(row) * rows.toPitch;
      if (rows.mirrored) {
        for (int column = 0; column < rows.width; ++column) {
          pixel(to[column], from[rows.width - 1 - column]);
        }
      } else {
        for (int column = 0; column < rows.width; ++column) pixel(to[column], from[column]);
      }
    }
  };
  // A clear pixel premultiplies to nothing, and black adds nothing, so both can be skipped without
  // changing blendPixel's result.
  if (blend.add) {
    each([&blend, &masked](std::uint32_t& to, std::uint32_t from) {
      from = (from | blend.orMask) ^ blend.xorMask;
      // Nothing, or black, adds nothing.
      if ((from >> 24) == 0 || (from & 0x00FFFFFFu) == 0) return;
      blendPixel(to, from, masked);
    });
    return;
  }
  // A picture that is forced opaque, or that has no clear pixel, with no opacity, brightness or
  // inversion: blendPixel would copy each pixel with alpha 255. So a plain copy gives the same
  // result.
  if (!modulated && blend.xorMask == 0 && (blend.orMask != 0 || !image.hasAlpha)) {
    // Opaque: a copy.
    each([](std::uint32_t& to, std::uint32_t from) { to = from | 0xFF000000u; });
    return;
  }
  // Only for loaded pictures, whose pixels never change, because the runs are cached on the image
  // once and never rebuilt.
  if (!modulated && blend.orMask == 0 && blend.xorMask == 0 && !image.drawable && !rows.mirrored) {
    // A loaded picture over the target: its rows are runs of clear pixels
    // (skipped), opaque ones (copied) and the rest (blended).
    const std::vector<Run>& runs = runsOf(image);
    for (int row = 0; row < rows.height; ++row) {
      const std::uint32_t* from = rows.from + static_cast<std::ptrdiff_t>(row) * rows.fromPitch;
      std::uint32_t* to = rows.to + static_cast<std::ptrdiff_t>(row) * rows.toPitch;
      const auto pictureRow = static_cast<std::size_t>(top + row);
      // Each run is cut to the drawn columns and made relative to left. A run 5..30 with left 10
      // and width 15 covers columns 0..15 of this row.
      for (int r = image.rowRuns[pictureRow]; r < image.rowRuns[pictureRow + 1]; ++r) {
        const Run& run = runs[static_cast<std::size_t>(r)];
        const int start = std::max(run.start, left) - left;
        const int end = std::min(run.end, left + rows.width) - left;
        if (start >= end || run.kind == Run::Clear) continue;
        if (run.kind == Run::Opaque) {
          std::copy(from + start, from + end, to + start);
          continue;
        }
        for (int column = start; column < end; ++column) {
          const std::uint32_t a = from[column] >> 24;
          if (a == 0) continue;
          if (a == 255) {
            to[column] = from[column];
          } else {
            blendPixel(to[column], from[column], masked);
          }
        }
      }
    }
    return;
  }
  if (!modulated) {
    each([&blend, &masked](std::uint32_t& to, std::uint32_t from) {
      from = (from | blend.orMask) ^ blend.xorMask;
      const std::uint32_t a = from >> 24;
      if (a == 0) return;
      if (a == 255) {
        to = from;
        return;
      }
      blendPixel(to, from, masked);
    });
    return;
  }
  // Only opacity changes each pixel here, and only for a loaded picture. That lets a faded copy of
  // the picture stand in for the picture itself.
  const bool onlyFaded = blend.r == 255 && blend.g == 255 && blend.b == 255 && blend.orMask == 0 &&
                         blend.xorMask == 0 && !image.drawable;
  if (onlyFaded) {
    // A picture faded by the blend's opacity, each pixel its faded and
    // premultiplied self plus what shows through. At an opacity used twice
    // running the faded picture is made once and kept; while a fade changes
    // it every frame, only the pixels drawn are faded.
    const bool steady = image.fadedOpacity == static_cast<int>(blend.alphaMod) ||
                        image.lastOpacity == static_cast<int>(blend.alphaMod);
    image.lastOpacity = static_cast<int>(blend.alphaMod);
    const std::uint32_t* faded = steady ? fadedCopy(image, blend.alphaMod).data() : nullptr;
    const std::uint32_t opacity = blend.alphaMod;
    for (int row = 0; row < rows.height; ++row) {
      const auto offset = static_cast<std::ptrdiff_t>(row) * rows.fromPitch;
      std::uint32_t* __restrict to = rows.to + static_cast<std::ptrdiff_t>(row) * rows.toPitch;
      if (faded && !rows.mirrored) {
        // Without a branch, so that the loop runs several pixels at once: a
        // clear faded pixel is 0 and keeps everything, an opaque one keeps
        // nothing.
        const std::uint32_t* __restrict from = faded + (top * image.width + left) + offset;
        for (int column = 0; column < rows.width; ++column) {
          to[column] = from[column] + keptThrough(to[column], 255 - (from[column] >> 24));
        }
        continue;
      }
      const std::uint32_t* from =
          faded ? faded + (top * image.width + left) + offset : rows.from + offset;
      for (int column = 0; column < rows.width; ++column) {
        std::uint32_t pixel = from[rows.mirrored ? rows.width - 1 - column : column];
        if (!faded) pixel = fadedPixel(pixel, opacity);
        to[column] = pixel + keptThrough(to[column], 255 - (pixel >> 24));
      }
    }
    return;
  }
  each([&blend](std::uint32_t& to, std::uint32_t from) { blendPixel(to, from, blend); });
}

// Built on first use and kept for the image's life. rowRuns has height + 1 entries, and row y's
// runs are runs[rowRuns[y]] up to runs[rowRuns[y + 1]]. A row with alphas 0,0,255,255,128 gives
// Clear 0..2, Opaque 2..4 and Partial 4..5.
const std::vector<PixelGraphics::Run>& PixelGraphics::runsOf(Image& image) {
  if (!image.rowRuns.empty()) return image.runs;
  image.rowRuns.push_back(0);
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* row = &image.pixels[static_cast<std::size_t>(y * image.width)];
    int x = 0;
    while (x < image.width) {
      auto kindOf = [](std::uint32_t pixel) {
        const std::uint32_t a = pixel >> 24;
        return a == 0 ? Run::Clear : a == 255 ? Run::Opaque : Run::Partial;
      };
      const Run::Kind kind = kindOf(row[x]);
      int end = x + 1;
      while (end < image.width && kindOf(row[end]) == kind) ++end;
      image.runs.push_back(Run{x, end, kind});
      x = end;
    }
    image.rowRuns.push_back(static_cast<int>(image.runs.size()));
  }
  return image.runs;
}

// Rebuilt only when the opacity differs from the one it was made for. A pixel equal to the one
// before it reuses that pixel's result instead of fading it again.
const std::vector<std::uint32_t>& PixelGraphics::fadedCopy(Image& image, std::uint32_t opacity) {
  if (image.fadedOpacity == static_cast<int>(opacity)) return image.faded;
  image.faded.resize(image.pixels.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t pixel = image.pixels[i];
    // Large pictures are mostly runs of one colour.
    image.faded[i] =
        i > 0 && pixel == image.pixels[i - 1] ? image.faded[i - 1] : fadedPixel(pixel, opacity);
  }
  image.fadedOpacity = static_cast<int>(opacity);
  return image.faded;
}

// Any non-finite number draws nothing. The place is the centre of the drawn picture.
void PixelGraphics::drawImageRotated(double x, double y, double scale, double radians,
                                     ImageHandle handle, bool transparent, bool mirrored) {
  Image* image = find(handle);
  if (!image || !std::isfinite(radians) || !std::isfinite(x) || !std::isfinite(y) ||
      !std::isfinite(scale)) {
    return;
  }
  // SDL takes the place and size as floats and cuts them to whole pixels.
  const double degrees = radians * 180.0 / std::numbers::pi;
  const float width = static_cast<float>(image->width * scale);
  const float height = static_cast<float>(image->height * scale);
  // A 100x50 picture at scale 1.5 centred on (320, 240) is 150x75 and starts at (245, 202). The
  // cast to int cuts toward zero, so a negative left of -2.5 becomes -2.
  const int left = static_cast<int>(static_cast<float>(x - width / 2.0));
  const int top = static_cast<int>(static_cast<float>(y - height / 2.0));
  // Any whole number of turns, with no mirroring, counts as unturned. Unturned and unscaled, the
  // picture goes through the ordinary region path.
  const bool turned = mirrored || std::trunc(degrees / 360) != degrees / 360;
  if (!turned && scale == 1.0) {
    drawImageRegion(left, top, 0, 0, image->width, image->height, handle, transparent, false);
    return;
  }
  const Blend blend = blendFor(image, transparent);
  // The masks are part of the key because turnAsSdl bakes them into the copy. For that reason
  // drawTurned gets the blend without them.
  const TurnKey key{handle, blend.orMask != 0, blend.xorMask != 0, mirrored, degrees, width,
                    height};
  Turned* copy = turnedCopy(*image, key, static_cast<int>(width), static_cast<int>(height));
  if (!copy || copy->picture.pixels.empty()) return;
  Blend unmasked = blend;
  unmasked.orMask = 0;
  unmasked.xorMask = 0;
  drawTurned(*copy, left + copy->offsetX, top + copy->offsetY, unmasked);
}

// The picture as SDL's software renderer turns it: scaled to the drawn
// size first (nearest pixel), then each pixel of the turned box takes the
// pixel its centre falls on, in 16.16 fixed point, around the centre of
// the drawn size.
PixelGraphics::Turned* PixelGraphics::turnedCopy(const Image& image, const TurnKey& key, int width,
                                                 int height) {
  // A drawable image changes: its turns are made anew at every draw.
  const auto found = image.drawable ? turned_.end() : turned_.find(key);
  if (found != turned_.end()) return &found->second;
  // Sizes must be 1..4096 on each side, as for makeImage.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
  // Kept turns are forgotten all at once past a budget: a game turns a few
  // hundred pictures, most of them again and again.
  if (turnedPixels_ > kTurnedPixels) {
    turned_.clear();
    turnedPixels_ = 0;
  }
  Turned turned;
  TurnedPixels made =
      turnAsSdl(image.pixels.data(), image.width, image.height, width, height, key.degrees,
                key.mirrored, key.opaque ? 0xFF000000u : 0u, key.inverted ? 0x00FFFFFFu : 0u);
  turned.offsetX = made.offsetX;
  turned.offsetY = made.offsetY;
  turned.picture.width = made.width;
  turned.picture.height = made.height;
  turned.picture.pixels = std::move(made.pixels);
  // A drawable image's turn goes to scratchTurn_ and is overwritten by the next one. It is not
  // counted against the budget.
  if (image.drawable) {
    scratchTurn_ = std::move(turned);
    return &scratchTurn_;
  }
  turnedPixels_ += static_cast<long>(turned.picture.pixels.size());
  return &turned_.emplace(key, std::move(turned)).first->second;
}

// Only the left and top edges need clipping before the right and bottom are capped. Mirroring is
// already in the turned picture, so the rows are never mirrored here.
void PixelGraphics::drawTurned(Turned& turned, int x, int y, const Blend& blend) {
  Image& picture = turned.picture;
  int left = 0;
  int top = 0;
  int right = picture.width;
  int bottom = picture.height;
  Image& into = target();
  if (x < 0) {
    left = -x;
    x = 0;
  }
  if (y < 0) {
    top = -y;
    y = 0;
  }
  right = std::min(right, left + into.width - x);
  bottom = std::min(bottom, top + into.height - y);
  if (left >= right || top >= bottom) return;
  const Rows rows{&picture.pixels[static_cast<std::size_t>(top * picture.width + left)],
                  picture.width,
                  &into.pixels[static_cast<std::size_t>(y * into.width + x)],
                  into.width,
                  right - left,
                  bottom - top,
                  false};
  blendRows(picture, rows, blend, left, top);
}

// !(percent > 0) also rejects NaN. The picture is centred on (x, y): a 101-wide picture starts at
// x - 50. Each pixel gaugeCovers accepts is blended with transparency kept.
void PixelGraphics::drawCircleGauge(int x, int y, double percent, ImageHandle handle) {
  const Image* image = find(handle);
  if (!image || !(percent > 0)) return;
  const double end = gaugeEnd(percent);
  Image& into = target();
  const Blend blend = blendFor(image, true);
  const int left = x - image->width / 2;
  const int top = y - image->height / 2;
  touch(into, left, top, image->width, image->height);
  for (int row = 0; row < image->height; ++row) {
    const int py = top + row;
    if (py < 0 || py >= into.height) continue;
    for (int column = 0; column < image->width; ++column) {
      const int px = left + column;
      if (px < 0 || px >= into.width) continue;
      if (!gaugeCovers(column, row, image->width, image->height, end)) continue;
      blendPixel(into.pixels[static_cast<std::size_t>(py * into.width + px)],
                 image->pixels[static_cast<std::size_t>(row * image->width + column)], blend);
    }
  }
}

// Inversion comes first, then brightness. Red 200 at brightness 128 gives 200 * 128 / 255 = 100.
// alpha comes back as 255 under None and as the blend parameter otherwise.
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
  // Black leaves no ink: a layer filled black still adds nothing.
  if (rgb != 0) touch(into, x1, y, x2 - x1 + 1, 1);
  // None overwrites the span with the opaque colour and does no blending.
  if (blendMode_ == BlendMode::None) {
    std::fill(row + x1, row + x2 + 1, (a << 24) | rgb);
    return;
  }
  r = r * a / 255;
  g = g * a / 255;
  b = b * a / 255;
  // Additive spans add the premultiplied colour, saturating at 255, and keep the destination's
  // alpha.
  if (blendMode_ == BlendMode::Add) {
    for (int x = x1; x <= x2; ++x) {
      const std::uint32_t d = row[x];
      row[x] = (d & 0xFF000000u) | (std::min(255u, ((d >> 16) & 0xFF) + r) << 16) |
               (std::min(255u, ((d >> 8) & 0xFF) + g) << 8) | std::min(255u, (d & 0xFF) + b);
    }
    return;
  }
  // Each channel: what shows through, plus the premultiplied colour (never
  // past 255, so no channel carries into the next).
  const std::uint32_t colour = (a << 24) | (r << 16) | (g << 8) | b;
  for (int x = x1; x <= x2; ++x) row[x] = keptThrough(row[x], 255 - a) + colour;
}

void PixelGraphics::plot(int x, int y, Color color) { fillSpan(x, x, y, color); }

// (10,10,20,20) covers pixels 10..19 on each axis. Equal corners on either axis draw nothing.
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
  // An outline draws its top and bottom rows, then only the side pixels between them. The checks
  // for a single row or column keep any pixel from being blended twice.
  fillSpan(left, right, top, color);
  if (bottom != top) fillSpan(left, right, bottom, color);
  for (int y = top + 1; y < bottom; ++y) {
    plot(left, y, color);
    if (right != left) plot(right, y, color);
  }
}

// A negative radius draws nothing. Radius 0 is a single pixel.
void PixelGraphics::drawCircle(int x, int y, int radius, Color color, bool filled) {
  if (radius < 0) return;
  if (!filled) {
    for (const auto& [py, px] : circleOutline(x, y, radius)) plot(px, py, color);
    return;
  }
  // One span per row between the outline's ends: no pixel twice. Each row's
  // ends are the outermost outline points on it, found without sorting.
  std::vector<int> reach(static_cast<std::size_t>(radius) + 1, -1);
  forEachOctantPoint(radius, [&reach](int ox, int oy) {
    reach[static_cast<std::size_t>(oy)] = std::max(reach[static_cast<std::size_t>(oy)], ox);
    reach[static_cast<std::size_t>(ox)] = std::max(reach[static_cast<std::size_t>(ox)], oy);
  });
  for (int dy = -radius; dy <= radius; ++dy) {
    const int half = reach[static_cast<std::size_t>(std::abs(dy))];
    if (half >= 0) fillSpan(x - half, x + half, y + dy, color);
  }
}

void PixelGraphics::drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) {
  // A thin line from (0,0) to (3,1) plots (0,0), (1,0), (2,1) and (3,1). The error starts at 2,
  // and each step moves x, y or both, whichever keeps the error smallest.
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
  // A thick line of zero length draws nothing, while a thin one draws a single pixel.
  if (length == 0) return;
  // The band of the line's width around it: pixel centres within half the
  // thickness of the segment, and between its ends.
  const double half = thickness / 2.0;
  const int left = static_cast<int>(std::floor(std::min(x1, x2) - half));
  const int right = static_cast<int>(std::ceil(std::max(x1, x2) + half));
  const int top = static_cast<int>(std::floor(std::min(y1, y2) - half));
  const int bottom = static_cast<int>(std::ceil(std::max(y1, y2) + half));
  // The ends are cut square, not rounded: along must be at least 0 and less than length. A
  // horizontal line (0,0)-(10,0) of thickness 2 fills columns 0..9 on rows -1 and 0.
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
    // The band is convex, so the covered pixels of a row are contiguous and one span fills them,
    // each pixel once.
    if (first <= last) fillSpan(first, last, py, color);
  }
}

}  // namespace platform::web
