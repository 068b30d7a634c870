// SPDX-License-Identifier: MIT
// The two sprite fonts: 16 columns x 6 rows of cells, cell n showing the
// character the game's text drawing maps to code n + 32. That drawing moves
// '#' .. '/' two codes down, so those glyphs sit in cells 1 to 13, cells 14
// and 15 are never shown, and '0' onward keeps its ASCII place from cell 16.
// Cell 1 serves both '!' and '#'; the game writes '!' ("Extended!!") and
// never '#', so it shows '!'.
#include <cmath>
#include <string>

#include "picture_book.h"

namespace {

// The character shown in cell n, or "" for an empty cell.
std::string glyphOfCell(int cell) {
  if (cell >= 2 && cell <= 13) return std::string(1, static_cast<char>('#' + cell - 1));
  if (cell == 0 || cell == 14 || cell == 15 || cell == 95) return "";
  return std::string(1, static_cast<char>(cell + 32));
}

// Near-white glyphs so the game's brightness tints them (red, blue).
constexpr Rgb kGlyphTop = hex(0xffffff);
constexpr Rgb kGlyphBottom = hex(0xc8d4f0);

// '!' drawn by hand: at 8 x 15 the font's own mark blurs into a bar, and
// "Extended!!" read as "Extended||". A tapering stroke and a round dot with
// a clear gap, from the cap height down to the baseline.
void paintExclamation(cairo_t* cr, double cx, double top, double cellH, double baseline,
                      double outline) {
  const double unit = cellH / 15.0;
  const double capTop = top + baseline - 10 * unit;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 1.5 * unit, capTop);
  cairo_line_to(cr, cx + 1.5 * unit, capTop);
  cairo_line_to(cr, cx + 0.8 * unit, capTop + 6.2 * unit);
  cairo_line_to(cr, cx - 0.8 * unit, capTop + 6.2 * unit);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, top + baseline - 1.3 * unit, 1.35 * unit, 0, 2 * M_PI);
  setColor(cr, kInk);
  cairo_set_line_width(cr, outline * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, capTop, 0, top + baseline);
  cairo_pattern_add_color_stop_rgb(g, 0, kGlyphTop.r, kGlyphTop.g, kGlyphTop.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kGlyphBottom.r, kGlyphBottom.g, kGlyphBottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void paintFont(Canvas& c, int cellW, int cellH, double size, double baseline, double outline,
               double embolden) {
  for (int cell = 0; cell < 96; ++cell) {
    const double left = (cell % 16) * cellW;
    const double top = (cell / 16) * cellH;
    cairo_save(c.cr);
    cairo_rectangle(c.cr, left, top, cellW, cellH);
    cairo_clip(c.cr);
    if (cell == 1) {
      paintExclamation(c.cr, left + cellW / 2.0, top, cellH, baseline, outline);
    } else if (const std::string glyph = glyphOfCell(cell); !glyph.empty()) {
      drawTextGradient(c.cr, glyph, left + cellW / 2.0, top + baseline, size, kGlyphTop,
                       kGlyphBottom, Align::Centre, outline, embolden);
    }
    cairo_restore(c.cr);
  }
}

}  // namespace

void addFontPictures(PictureBook& book) {
  book.add("graphic\\sprite\\char_08x15.png",
           // Bold strokes on a full dark rim: score popups and "Extended!!"
           // are drawn under the darkness of the aisle and must still read.
           [](Canvas& c) { paintFont(c, 8, 15, 13.0, 12.0, 1.0, 0.45); });
  book.add("graphic\\sprite\\char_15x28.png",
           [](Canvas& c) { paintFont(c, 15, 28, 25.0, 23.0, 1.6, 0.0); });
}
