// SPDX-License-Identifier: MIT
#include "paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

// Straight-line blend per channel: t 0 gives a, t 1 gives b, and t 0.25 between 0 and 1 gives
// 0.25; t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// lighter(c, 0.45) moves each channel 45% of the way to white; darker does the same towards black.
Rgb lighter(Rgb c, double amount) { return mix(c, {1, 1, 1}, amount); }
Rgb darker(Rgb c, double amount) { return mix(c, {0, 0, 0}, amount); }

// Xorshift with shifts 13, 17 and 5: the same starting state always yields the same sequence.
std::uint32_t Prng::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}
// The top 24 bits divided by 2^24 give a value in [0, 1); the largest, 16777215 / 16777216, is
// just under 1, so range never reaches high.
double Prng::uniform() { return (next() >> 8) / 16777216.0; }
double Prng::range(double low, double high) { return low + (high - low) * uniform(); }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The unit circle is scaled inside save/restore: the path keeps its elliptical shape, but the
// scale is gone before any later stroke, so line widths stay even.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // The radius is capped at half the shorter side: w 40, h 10 and radius 8 give r 5, a pill with
  // fully round ends.
  const double r = std::min(radius, std::min(w, h) / 2);
  cairo_new_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// There are 2 × points vertices alternating between the outer and inner radius; turn is a fraction
// of a full turn, and the -π/2 puts the first outer point straight up. Five points place a vertex
// every 36 degrees.
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double turn) {
  cairo_new_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = 2 * M_PI * (turn + i / (2.0 * points)) - M_PI / 2;
    const double r = (i % 2 == 0) ? outer : inner;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

// The tip sits at cy + size/2 and the dip between the lobes at cy - 0.45 × size/2; the right half
// mirrors the left about cx.
void heartPath(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + s);
  cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.62, cx - s, cy + s * 0.15, cx - s, cy - s * 0.3);
  cairo_curve_to(cr, cx - s, cy - s * 0.85, cx - s * 0.3, cy - s * 1.0, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.3, cy - s * 1.0, cx + s, cy - s * 0.85, cx + s, cy - s * 0.3);
  cairo_curve_to(cr, cx + s, cy + s * 0.15, cx + s * 0.35, cy + s * 0.62, cx, cy + s);
  cairo_close_path(cr);
}

// A radial shade lit from the upper left: the light stop starts near (cx - 0.35r, cy - 0.4r) and
// the dark one ends at 1.15r. fill_preserve keeps the path so shadedShape can outline it.
void fillShaded(cairo_t* cr, Rgb base, double cx, double cy, double r) {
  cairo_pattern_t* shade =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.15);
  const Rgb hi = lighter(base, 0.45);
  const Rgb lo = darker(base, 0.35);
  cairo_pattern_add_color_stop_rgb(shade, 0.0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(shade, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(shade, 1.0, lo.r, lo.g, lo.b);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
}

void strokeInk(cairo_t* cr, double width, double alpha) {
  setColor(cr, kInk, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void shadedShape(cairo_t* cr, Rgb base, double cx, double cy, double r, double outline) {
  fillShaded(cr, base, cx, cy, r);
  strokeInk(cr, outline);
}

// Alpha falls from full at the centre to 45% at four tenths of the radius and to nothing at the
// edge.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.4, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

namespace {

cairo_font_face_t* gameFontFace() {
  // Built once, on the first call; a missing font ends the program with exit code 1, and the
  // FreeType library and face are never released.
  static cairo_font_face_t* face = [] {
    FT_Library library = nullptr;
    FT_Face ftFace = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, QM_PICTURE_FONT, 0, &ftFace) != 0) {
      std::cerr << "cannot load the font " << QM_PICTURE_FONT << "\n";
      std::exit(1);
    }
    // The face lives as long as the program: pictures are drawn until exit.
    return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  }();
  return face;
}

// Uses the advance of the font already set on cr, so callers must select it first; centring text
// with advance 100 at x 320 starts it at 270.
double alignedX(cairo_t* cr, const std::string& utf8, double x, Align align) {
  if (align == Align::Left) return x;
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  return align == Align::Centre ? x - extents.x_advance / 2 : x - extents.x_advance;
}

void textPath(cairo_t* cr, const std::string& utf8, double x, double y, double size, Align align) {
  useGameFont(cr, size);
  cairo_new_path(cr);
  cairo_move_to(cr, alignedX(cr, utf8, x, align), y);
  cairo_text_path(cr, utf8.c_str());
}

}  // namespace

// Grey antialiasing with hinting and hinted metrics turned off keeps glyph outlines and advances
// off the pixel grid, so text measures the same at any scale.
void useGameFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, gameFontFace());
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Leaves the game font selected on cr at this size.
double textWidth(cairo_t* cr, const std::string& utf8, double size) {
  useGameFont(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  return extents.x_advance;
}

void drawText(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb fill,
              Align align, double outline, Rgb outlineColour, double alpha) {
  // The outline is stroked at twice its width before the fill, which then covers the inner half:
  // outline 2 leaves 2 units of outline colour outside each glyph edge.
  textPath(cr, utf8, x, y, size, align);
  if (outline > 0) {
    setColor(cr, outlineColour, alpha);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, fill, alpha);
  cairo_fill(cr);
}

void drawTextGradient(cairo_t* cr, const std::string& utf8, double x, double y, double size,
                      Rgb top, Rgb bottom, Align align, double outline, double embolden) {
  // With embolden, the glyphs are also stroked in the gradient, thickening each by embolden/2 per
  // side; the ink stroke widens by embolden too, so outline 2 with embolden 1 still shows 2 units
  // of ink beyond the thickened edge.
  textPath(cr, utf8, x, y, size, align);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (outline > 0) {
    setColor(cr, kInk);
    cairo_set_line_width(cr, outline * 2 + embolden);
    cairo_stroke_preserve(cr);
  }
  // A vertical gradient running from 0.8 of size above the baseline down to the baseline; below
  // that, the bottom colour continues.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.8, 0, y);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  if (embolden > 0) {
    cairo_set_line_width(cr, embolden);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Draws paint onto a scratch surface of the canvas's size and turns its opaque pixels into a mask
// widened by reach. It fills colour through that mask, then lays the figure over it, so the halo
// shows only around the figure. The cost grows with width × height × (2·ceil(reach)+1)².
void withHalo(Canvas& c, Rgb colour, double solid, double reach,
              const std::function<void(cairo_t*)>& paint) {
  cairo_surface_t* figure = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h);
  cairo_t* fcr = cairo_create(figure);
  paint(fcr);
  cairo_destroy(fcr);
  cairo_surface_flush(figure);
  const unsigned char* data = cairo_image_surface_get_data(figure);
  const int stride = cairo_image_surface_get_stride(figure);
  // How solid each pixel is: soft glows (alpha up to one half) count for
  // nothing, and from there the weight rises to 1 at full alpha.
  std::vector<double> solidity(static_cast<std::size_t>(c.w * c.h));
  for (int y = 0; y < c.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < c.w; ++x) {
      // ARGB32 pixels are native 32-bit words with alpha in the top byte; alpha 0.75 gives
      // solidity 0.5, and alpha 0.5 or less gives 0.
      const double alpha = (row[x] >> 24) / 255.0;
      solidity[std::size_t(y * c.w + x)] = std::clamp((alpha - 0.5) * 2.0, 0.0, 1.0);
    }
  }
  const int span = static_cast<int>(std::ceil(reach));
  cairo_surface_t* rim = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w, c.h);
  unsigned char* rimData = cairo_image_surface_get_data(rim);
  const int rimStride = cairo_image_surface_get_stride(rim);
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      double strength = 0.0;
      for (int dy = -span; dy <= span; ++dy) {
        for (int dx = -span; dx <= span; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= c.w || sy >= c.h) continue;
          const double distance = std::hypot(dx, dy);
          if (distance > reach) continue;
          // Full strength within solid, then a straight fall to 0 at reach: solid 2, reach 6 and
          // distance 4 give 0.5. The 1e-9 floor avoids dividing by zero when reach equals solid.
          const double fall =
              distance <= solid ? 1.0 : (reach - distance) / std::max(reach - solid, 1e-9);
          // The strongest nearby pixel wins, so overlapping neighbours never push the rim past 1.
          strength = std::max(strength, solidity[std::size_t(sy * c.w + sx)] * fall);
        }
      }
      rimData[y * rimStride + x] = static_cast<unsigned char>(std::lround(strength * 255.0));
    }
  }
  // The mask was written straight into its memory; marking it dirty makes cairo read the new
  // bytes.
  cairo_surface_mark_dirty(rim);
  setColor(c.cr, colour);
  cairo_mask_surface(c.cr, rim, 0, 0);
  cairo_set_source_surface(c.cr, figure, 0, 0);
  cairo_paint(c.cr);
  cairo_surface_destroy(rim);
  cairo_surface_destroy(figure);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void fillCircle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  circlePath(cr, cx, cy, r);
  setColor(cr, c, alpha);
  cairo_fill(cr);
}

// The ink line is 2.6 wider than the coloured line laid over it, which leaves a 1.3-unit ink rim
// on each side; the path is consumed.
void strokeRimmed(cairo_t* cr, Rgb colour, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, kInk);
  cairo_set_line_width(cr, width + 2.6);
  cairo_stroke_preserve(cr);
  setColor(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

namespace {

// Lays the letters out one by one; calls place(letter, penX) for each.
template <typename Place>
double layOutLetters(cairo_t* cr, const std::string& ascii, double size, double tracking,
                     Place place) {
  useGameFont(cr, size);
  double x = 0;
  for (char letter : ascii) {
    const char text[2] = {letter, 0};
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    if (letter == ' ') {
      x += size * 0.3;
      continue;
    }
    place(text, x - extents.x_bearing);
    x += extents.width + size * tracking;
  }
  return x - size * tracking;
}

}  // namespace

double displayTextWidth(cairo_t* cr, const std::string& ascii, double size, double tracking) {
  // Runs the layout with a placer that draws nothing, only to measure the width.
  return layOutLetters(cr, ascii, size, tracking, [](const char*, double) {});
}

void drawDisplayText(cairo_t* cr, const std::string& ascii, double cx, double baseline, double size,
                     Rgb top, Rgb bottom, double outline, double tracking) {
  // The left edge is chosen so the measured word is centred on cx.
  const double left = cx - displayTextWidth(cr, ascii, size, tracking) / 2;
  cairo_new_path(cr);
  // Every letter is appended to one path, so a single stroke and a single fill cover the whole
  // word.
  layOutLetters(cr, ascii, size, tracking, [&](const char* text, double x) {
    cairo_move_to(cr, left + x, baseline);
    cairo_text_path(cr, text);
  });
  if (outline > 0) {
    setColor(cr, kInk);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.8, 0, baseline);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}
