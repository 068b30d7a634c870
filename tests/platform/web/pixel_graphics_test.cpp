// SPDX-License-Identifier: MIT
#include "platform/web/pixel_graphics.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/web/key_codes.h"

namespace {

using platform::BlendMode;
using platform::web::PixelGraphics;

// The screen is one row-major array kScreenWidth pixels wide.
std::uint32_t screenAt(const PixelGraphics& graphics, int x, int y) {
  return graphics.screen()[static_cast<std::size_t>(y * platform::kScreenWidth + x)];
}

// Values SDL 2.26's software renderer gives for the same source pixel over
// the same screen pixel: the desktop's picture, pixel for pixel.
TEST(PixelGraphics, BlendsAsTheDesktopsSoftwareRenderer) {
  // Each case puts screen into one pixel, then draws source over it with the given mode, opacity
  // and red brightness. The alpha byte is compared too; for example, the first case expects FD
  // rather than FF.
  struct Case {
    std::uint32_t source;
    std::uint32_t screen;
    BlendMode mode;
    int opacity;
    int red;  // brightness of red
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0x80FF8040, 0xFF204060, BlendMode::Alpha, 255, 255, 0xFD8E5F4F},
      {0x80FF8040, 0xFF204060, BlendMode::Alpha, 128, 255, 0xFF574F57},
      {0x80FF8040, 0xFF204060, BlendMode::Alpha, 255, 100, 0xFF415F4F},
      {0x80FF8040, 0xFF204060, BlendMode::Add, 255, 255, 0xFFA08080},
      {0x80FF8040, 0xFF204060, BlendMode::Add, 128, 255, 0xFF606070},
      {0x40C0C0C0, 0xFFF0E0D0, BlendMode::Alpha, 255, 255, 0xFDE3D7CB},
      {0x40C0C0C0, 0xFFF0E0D0, BlendMode::Add, 128, 255, 0xFFFFF8E8},
      {0xC0123456, 0xFFF0E0D0, BlendMode::Alpha, 128, 255, 0xFF9B9EA1},
      {0xC0123456, 0xFFF0E0D0, BlendMode::Alpha, 255, 100, 0xFF405E73},
      {0xFF102030, 0xFF204060, BlendMode::Alpha, 128, 255, 0xFF172F47},
      {0xFF102030, 0xFFF0E0D0, BlendMode::Add, 128, 255, 0xFFF8F0E8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.source << " over " << c.screen);
    // A new PixelGraphics for each case, so no blend setting or pixel carries over from the one
    // before.
    platform::GamePathResolver paths;
    PixelGraphics graphics(paths);
    // The screen's pixel goes in opaque, by a plain copy.
    const std::uint32_t screenPixel = c.screen;
    graphics.drawPixels(5, 5, 1, 1, &screenPixel);
    graphics.setBlendMode(c.mode, c.opacity);
    // Only red brightness varies; green and blue stay at full.
    graphics.setBrightness(c.red, 255, 255);
    graphics.drawPixels(5, 5, 1, 1, &c.source);
    EXPECT_EQ(screenAt(graphics, 5, 5), c.expected) << std::hex << screenAt(graphics, 5, 5);
  }
}

// Boxes, lines and circles cover the pixels the desktop's do.
TEST(PixelGraphics, ShapesCoverTheirPixels) {
  platform::GamePathResolver paths;
  PixelGraphics graphics(paths);
  const platform::Color white = platform::kWhite;
  auto count = [&graphics]() {
    long lit = 0;
    // A pixel counts as lit when any of its colour bytes is non-zero; alpha is ignored.
    for (const std::uint32_t p : graphics.screen()) lit += (p & 0xFFFFFF) != 0;
    return lit;
  };
  struct Case {
    const char* shape;
    std::function<void()> draw;
    long pixels;
  };
  // Expected counts follow from the far corner being excluded. The filled box is 10 x 5 = 50
  // pixels. The outline is 2 x 10 + 2 x 3 = 26. The horizontal line includes both ends, giving 10
  // pixels. The radius-3 circle at the origin keeps only its on-screen quarter, 13 pixels.
  const Case cases[] = {
      {"filled box, far corner outside", [&] { graphics.drawBox(10, 10, 20, 15, white, true); },
       50},
      {"outlined box", [&] { graphics.drawBox(10, 10, 20, 15, white, false); }, 26},
      {"line, both ends", [&] { graphics.drawLine(0, 0, 9, 0, white, 1); }, 10},
      {"diagonal line", [&] { graphics.drawLine(0, 0, 9, 9, white, 1); }, 10},
      {"circle outline of radius 0", [&] { graphics.drawCircle(50, 50, 0, white, false); }, 1},
      {"filled circle, clipped", [&] { graphics.drawCircle(0, 0, 3, white, true); }, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    // Resetting blend and clearing before each shape stops the counts from adding up across cases.
    graphics.setBlendMode(BlendMode::None, 255);
    graphics.clearTarget();
    c.draw();
    EXPECT_EQ(count(), c.pixels);
  }
}

// A filled circle is, row by row, the span between its outline's ends.
TEST(PixelGraphics, FilledCirclesFillTheirOutlines) {
  platform::GamePathResolver paths;
  PixelGraphics graphics(paths);
  for (int radius = 0; radius <= 40; ++radius) {
    SCOPED_TRACE(radius);
    graphics.clearTarget();
    graphics.drawCircle(100, 100, radius, platform::kWhite, false);
    // One slot per row of the circle. Starting at {1000, -1} lets min and max take the first lit
    // pixel, and a row without outline pixels stays empty, so nothing in it counts as inside.
    std::vector<std::pair<int, int>> ends(static_cast<std::size_t>(2 * radius + 1), {1000, -1});
    for (int y = 100 - radius; y <= 100 + radius; ++y) {
      for (int x = 100 - radius; x <= 100 + radius; ++x) {
        if ((screenAt(graphics, x, y) & 0xFFFFFF) == 0) continue;
        auto& [first, last] = ends[static_cast<std::size_t>(y - 100 + radius)];
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    graphics.clearTarget();
    graphics.drawCircle(100, 100, radius, platform::kWhite, true);
    // The scan reaches one pixel beyond the radius on every side, so anything drawn outside the
    // outline also fails.
    for (int y = 100 - radius - 1; y <= 100 + radius + 1; ++y) {
      for (int x = 100 - radius - 1; x <= 100 + radius + 1; ++x) {
        const bool inside = y >= 100 - radius && y <= 100 + radius &&
                            x >= ends[static_cast<std::size_t>(y - 100 + radius)].first &&
                            x <= ends[static_cast<std::size_t>(y - 100 + radius)].second;
        ASSERT_EQ((screenAt(graphics, x, y) & 0xFFFFFF) != 0, inside) << x << "," << y;
      }
    }
  }
}

// Browser key code strings map to scan codes; an unknown code gives 0.
TEST(KeyCodes, NamesTheBoundKeys) {
  struct Case {
    const char* code;
    int scanCode;
  };
  const Case cases[] = {{"ArrowUp", 200},    {"ArrowDown", 208}, {"ArrowLeft", 203},
                        {"ArrowRight", 205}, {"KeyZ", 44},       {"KeyX", 45},
                        {"ShiftLeft", 42},   {"Escape", 1},      {"Numpad8", 72},
                        {"Space", 57},       {"KeyP", 25},       {"Unknown", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::web::scanCodeOfKey(c.code), c.scanCode) << c.code;
  }
}

}  // namespace
