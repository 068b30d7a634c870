// SPDX-License-Identifier: MIT
// The generated pictures against the places the game draws them: the frame
// leaves the playfield clear, the darkness is lit around the player, the
// scrolling floor has no seam, the sprite fonts keep the game's cell order,
// the title leaves the ranking and version clear, and ending text sits on a
// calm band.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

class Picture {
 public:
  explicit Picture(const std::string& gamePath) {
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    surface_ = cairo_image_surface_create_from_png((std::string(QM_GAME_DIR) + "/" + path).c_str());
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface_);
      surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
  }
  ~Picture() { cairo_surface_destroy(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  std::uint32_t pixel(int x, int y) const {
    const auto* row = cairo_image_surface_get_data(surface_) +
                      static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
  int alpha(int x, int y) const {
    return cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24 ? 255 : pixel(x, y) >> 24;
  }
  // Brightness 0..255 of the premultiplied colour (what shows over black).
  double luminance(int x, int y) const {
    const std::uint32_t p = pixel(x, y);
    return 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
  }
  // Does `test` hold for every pixel of the rectangle?
  bool all(int x0, int y0, int x1, int y1, const std::function<bool(int, int)>& test) const {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!test(x, y)) return false;
      }
    }
    return true;
  }

 private:
  cairo_surface_t* surface_;
};

struct SpriteFont {
  const char* path;
  int cellW, cellH;
};
constexpr SpriteFont kSpriteFonts[] = {{"graphic\\sprite\\char_08x15.png", 8, 15},
                                       {"graphic\\sprite\\char_15x28.png", 15, 28}};

double rowDifference(const Picture& p, int a, int b) {
  double sum = 0;
  for (int x = 0; x < p.width(); ++x) sum += std::abs(p.luminance(x, a) - p.luminance(x, b));
  return sum / p.width();
}

}  // namespace

TEST(PictureLayout, FrameCoversTheSidesAndLeavesThePlayfieldClear) {
  const Picture frame("graphic\\sys\\sys_frame.png");
  ASSERT_EQ(frame.width(), 640);
  auto opaque = [&](int x, int y) { return frame.alpha(x, y) == 255; };
  auto clear = [&](int x, int y) { return frame.alpha(x, y) == 0; };
  EXPECT_TRUE(frame.all(0, 0, 120, 480, opaque));
  EXPECT_TRUE(frame.all(540, 0, 640, 480, opaque));
  EXPECT_TRUE(frame.all(120, 0, 540, 480, clear));
}

TEST(PictureLayout, DarknessIsLitOnlyAroundThePlayer) {
  // Drawn with its top-left at (player x - 400, player y - 600).
  const Picture dark("graphic\\chara_dot\\yurika\\mymy02.png");
  ASSERT_GE(dark.width(), 800);
  ASSERT_GE(dark.height(), 1200);
  EXPECT_EQ(dark.alpha(400, 600), 0);
  EXPECT_LT(dark.alpha(400 + 40, 600), 40);
  // Anywhere the playfield can show while the player stays in it.
  for (const auto& [x, y] : {std::pair{0, 0},
                             {799, 0},
                             {0, 1199},
                             {799, 1199},
                             {400, 300},
                             {400 + 250, 600},
                             {400, 600 + 300}}) {
    EXPECT_GE(dark.alpha(x, y), 250) << x << "," << y;
  }
}

TEST(PictureLayout, ScrollingFloorHasNoSeam) {
  const Picture aisle("graphic\\bkg\\1_1\\bg0101_aisle_re.png");
  ASSERT_EQ(aisle.height(), 600);
  EXPECT_TRUE(
      aisle.all(0, 0, aisle.width(), 600, [&](int x, int y) { return aisle.alpha(x, y) == 255; }));
  std::vector<double> steps;
  for (int y = 0; y + 1 < 600; ++y) steps.push_back(rowDifference(aisle, y, y + 1));
  std::sort(steps.begin(), steps.end());
  // The wrap from the last row to the first is no harsher than the ordinary
  // steps of the floor (board ends and toy edges make the top 2 %).
  EXPECT_LE(rowDifference(aisle, 599, 0), steps[steps.size() * 98 / 100] + 1.0);
}

TEST(PictureLayout, LaserSegmentsStackWithoutSeams) {
  for (const char* path : {"graphic\\bullets\\my\\laser_n\\laser_n_00.png",
                           "graphic\\bullets\\my\\laser_h\\laser_h_00.png"}) {
    const Picture segment(path);
    ASSERT_GT(segment.height(), 0) << path;
    EXPECT_LE(rowDifference(segment, segment.height() - 1, 0), 12.0) << path;
  }
}

TEST(PictureLayout, SpriteFontsKeepTheGameCellOrder) {
  for (const SpriteFont& font : kSpriteFonts) {
    const Picture sheet(font.path);
    ASSERT_EQ(sheet.width(), 16 * font.cellW);
    ASSERT_EQ(sheet.height(), 6 * font.cellH);
    for (int cell = 0; cell < 96; ++cell) {
      const int x0 = (cell % 16) * font.cellW, y0 = (cell / 16) * font.cellH;
      const bool empty = sheet.all(x0, y0, x0 + font.cellW, y0 + font.cellH,
                                   [&](int x, int y) { return sheet.alpha(x, y) == 0; });
      // Cell 0 is the space; 14 and 15 are never drawn; 95 would be DEL.
      const bool blank = cell == 0 || cell == 14 || cell == 15 || cell == 95;
      EXPECT_EQ(empty, blank) << font.path << " cell " << cell;
    }
    // '-' lives in cell 11 and '1' in cell 17: both a single stroke, but
    // '-' is wide and flat, '1' tall and narrow.
    auto inkRows = [&](int cell) {
      int rows = 0;
      for (int y = 0; y < font.cellH; ++y) {
        for (int x = 0; x < font.cellW; ++x) {
          if (sheet.alpha((cell % 16) * font.cellW + x, (cell / 16) * font.cellH + y) > 128) {
            ++rows;
            break;
          }
        }
      }
      return rows;
    };
    EXPECT_LT(inkRows(11), inkRows(17)) << font.path;
  }
}

TEST(PictureLayout, TitleLeavesTheRankingAndVersionClear) {
  const Picture title("graphic\\sys\\title.png");
  auto clear = [&](int x, int y) { return title.alpha(x, y) == 0; };
  EXPECT_TRUE(title.all(15, 295, 178, 466, clear));
  EXPECT_TRUE(title.all(550, 436, 640, 460, clear));
  // Each menu label sits on its marker's line (marker at x 440, y 279 + 72 n),
  // just to its left.
  for (int item = 0; item < 3; ++item) {
    const int y = 279 + 72 * item + 16;
    EXPECT_FALSE(title.all(300, y - 4, 440, y + 4, clear)) << "no label for item " << item;
  }
}

TEST(PictureLayout, EndingStillsHaveACalmBandForTheirText) {
  // Four lines of text at x 20, y 300 to 375.
  for (const char* still : {"graphic\\ending\\still_B00.png", "graphic\\ending\\still_B01.png",
                            "graphic\\ending\\still_B02.png", "graphic\\ending\\still_B03.png",
                            "graphic\\ending\\still_A01.png", "graphic\\ending\\still_A02.png",
                            "graphic\\ending\\still_A03.png"}) {
    const Picture picture(still);
    ASSERT_EQ(picture.width(), 640) << still;
    EXPECT_TRUE(picture.all(20, 296, 620, 380, [&](int x, int y) {
      return picture.alpha(x, y) == 255 && picture.luminance(x, y) < 110;
    })) << still;
  }
}

TEST(PictureLayout, CutInLetteringStaysInsideTheVisiblePlayfield) {
  // Drawn centred on x 320, so picture columns are screen columns; the frame
  // covers x < 120 and x >= 540. The white name and motto must be between.
  for (const char* path : {"graphic\\cutIn\\CutIn_yurika.png", "graphic\\cutIn\\CutIn_chill.png",
                           "graphic\\cutIn\\CutIn_rose.png"}) {
    const Picture cutIn(path);
    ASSERT_EQ(cutIn.width(), 640) << path;
    // The accent bars at the top and bottom edge are no lettering.
    const int top = 6, bottom = cutIn.height() - 6;
    auto unlettered = [&](int x, int y) { return cutIn.luminance(x, y) < 200; };
    EXPECT_TRUE(cutIn.all(0, top, 120, bottom, unlettered)) << path;
    EXPECT_TRUE(cutIn.all(540, top, 640, bottom, unlettered)) << path;
    EXPECT_FALSE(cutIn.all(120, top, 540, bottom, unlettered)) << path << " has no lettering";
  }
}

TEST(PictureLayout, SpriteFontsShowAnExclamationMarkInTheCellItShares) {
  // Cell 1 serves '!' and '#'; the game writes "Extended!!". An '!' is a
  // stroke over a dot: its lit rows form two runs, the upper one the longer
  // ('#' or a bar would be one run).
  for (const SpriteFont& font : kSpriteFonts) {
    const Picture sheet(font.path);
    ASSERT_EQ(sheet.width(), 16 * font.cellW) << font.path;
    std::vector<int> runs;
    bool inRun = false;
    for (int y = 0; y < font.cellH; ++y) {
      bool lit = false;
      for (int x = font.cellW; x < 2 * font.cellW; ++x) {
        lit = lit || (sheet.alpha(x, y) > 200 && sheet.luminance(x, y) > 150);
      }
      if (lit && !inRun) runs.push_back(0);
      if (lit) ++runs.back();
      inRun = lit;
    }
    ASSERT_EQ(runs.size(), 2u) << font.path;
    EXPECT_GT(runs[0], 2 * runs[1]) << font.path;
  }
}
