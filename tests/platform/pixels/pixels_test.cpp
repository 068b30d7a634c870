// SPDX-License-Identifier: MIT
// SDL's software arithmetic, written once for the desktop and the page:
// against SDL's own formulas, value by value. (The desktop's drawings are
// compared with SDL's own in the SDL tests, the page's with the desktop's
// in the page's.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/pixels/blend_rules.h"
#include "platform/pixels/circle_gauge.h"
#include "platform/pixels/turned_pixels.h"

namespace {

using namespace platform::pixels;

// The fast arithmetic of the faded blend is SDL's division by 255 for every
// channel value and opacity.
TEST(BlendRules, KeepWhatShowsThroughExactly) {
  for (std::uint32_t value = 0; value < 256; ++value) {
    const std::uint32_t pixel = value << 24 | (255 - value) << 16 | value << 8 | (value ^ 0x5A);
    for (std::uint32_t through = 0; through < 256; ++through) {
      const std::uint32_t expected =
          ((pixel >> 24) * through / 255) << 24 | (((pixel >> 16) & 0xFF) * through / 255) << 16 |
          (((pixel >> 8) & 0xFF) * through / 255) << 8 | ((pixel & 0xFF) * through / 255);
      ASSERT_EQ(keptThrough(pixel, through), expected) << value << " " << through;
    }
  }
}

// A picture at an opacity: SDL scales its alpha and premultiplies its
// colours by the result, each division rounded down.
TEST(BlendRules, FadeAsSdlBlitsAtAnOpacity) {
  for (std::uint32_t alpha : {0u, 1u, 128u, 254u, 255u}) {
    for (std::uint32_t opacity : {0u, 1u, 100u, 255u}) {
      const std::uint32_t pixel = alpha << 24 | 0x00C08040u;
      const std::uint32_t a = alpha * opacity / 255;
      const std::uint32_t expected =
          a == 0 ? 0u : a << 24 | (0xC0 * a / 255) << 16 | (0x80 * a / 255) << 8 | (0x40 * a / 255);
      EXPECT_EQ(fadedPixel(pixel, opacity), expected) << alpha << " " << opacity;
      std::uint32_t faded = 0;
      fadePicture(&pixel, 1, &faded, 1, 1, 1, static_cast<int>(opacity));
      EXPECT_EQ(faded, expected);
    }
  }
}

TEST(BlendRules, WholeScalingMakesEachPixelASquare) {
  const std::vector<std::uint32_t> source = {1, 2, 3, 4, 5, 6};  // 3 x 2
  for (const int factor : {1, 2, 3}) {
    const int width = 3 * factor;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(width + 1) * 2 * factor, 0xAA);
    scaleWhole(source.data(), 3, 3, 2, target.data(), width + 1, factor);
    for (int y = 0; y < 2 * factor; ++y) {
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(target[static_cast<std::size_t>(y * (width + 1) + x)],
                  source[static_cast<std::size_t>((y / factor) * 3 + x / factor)])
            << "factor " << factor << " at " << x << "," << y;
      }
      EXPECT_EQ(target[static_cast<std::size_t>(y * (width + 1) + width)], 0xAAu);
    }
  }
}

double fanArea(const std::vector<GaugePoint>& fan) {
  double area = 0;
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    area += 0.5 * std::fabs((fan[i].x - fan[0].x) * (fan[i + 1].y - fan[0].y) -
                            (fan[i + 1].x - fan[0].x) * (fan[i].y - fan[0].y));
  }
  return area;
}

TEST(CircleGaugeTest, CoversTheShownShareOfThePictureClockwiseFromTheTop) {
  EXPECT_TRUE(circleGaugeFan(40, 20, 0).empty());
  EXPECT_NEAR(fanArea(circleGaugeFan(40, 20, 100)), 800, 1e-6);
  EXPECT_NEAR(fanArea(circleGaugeFan(40, 20, 150)), 800, 1e-6);

  // A quarter of a square is its top-right quarter.
  const std::vector<GaugePoint> quarter = circleGaugeFan(40, 40, 25);
  EXPECT_NEAR(fanArea(quarter), 400, 1e-6);
  for (const GaugePoint& point : quarter) {
    EXPECT_GE(point.x, -1e-9);
    EXPECT_LE(point.y, 1e-9);
    EXPECT_NEAR(point.u, (point.x + 20) / 40, 1e-9);
    EXPECT_NEAR(point.v, (point.y + 20) / 40, 1e-9);
  }
  // The first edge point is straight up from the centre.
  EXPECT_NEAR(quarter[1].x, 0, 1e-9);
  EXPECT_NEAR(quarter[1].y, -20, 1e-9);
}

// A whole quarter turn moves each pixel exactly; a mirrored picture is
// read from its right edge.
TEST(TurnedPixels, QuarterTurnsAndMirrorsMoveWholePixels) {
  const std::vector<std::uint32_t> picture = {1, 2, 3, 4, 5, 6};  // 3 x 2
  const TurnedPixels turned = turnAsSdl(picture.data(), 3, 2, 3, 2, 90.0, false);
  ASSERT_EQ(turned.width, 2);
  ASSERT_EQ(turned.height, 3);
  EXPECT_EQ(turned.pixels, (std::vector<std::uint32_t>{4, 1, 5, 2, 6, 3}));
  const TurnedPixels mirrored = turnAsSdl(picture.data(), 3, 2, 3, 2, 0.0, true);
  EXPECT_EQ(mirrored.pixels, (std::vector<std::uint32_t>{3, 2, 1, 6, 5, 4}));
  const TurnedPixels opaque = turnAsSdl(picture.data(), 3, 2, 3, 2, 0.0, false, 0xFF000000u);
  EXPECT_EQ(opaque.pixels[0], 0xFF000001u);
}

}  // namespace
