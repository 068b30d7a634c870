// The two sprite fonts: 16 columns x 6 rows of cells, cell n showing the
// character the game's text drawing maps to code n + 32. That drawing moves
// '#' .. '/' two codes down, so those glyphs sit in cells 1 to 13, cells 14
// and 15 are never shown, and '0' onward keeps its ASCII place from cell 16.
#include <string>

#include "picture_book.h"

namespace {

// The glyph shown in cell n, or "" for an empty cell.
std::string glyphOfCell(int cell) {
  if (cell >= 1 && cell <= 13) return std::string(1, static_cast<char>('#' + cell - 1));
  if (cell == 0 || cell == 14 || cell == 15 || cell == 95) return "";
  return std::string(1, static_cast<char>(cell + 32));
}

void paintFont(Canvas& c, int cellW, int cellH, double size, double baseline, double outline) {
  for (int cell = 0; cell < 96; ++cell) {
    const std::string glyph = glyphOfCell(cell);
    if (glyph.empty()) continue;
    const double left = (cell % 16) * cellW;
    const double top = (cell / 16) * cellH;
    cairo_save(c.cr);
    cairo_rectangle(c.cr, left, top, cellW, cellH);
    cairo_clip(c.cr);
    // Near-white glyphs so the game's brightness tints them (red, blue).
    drawTextGradient(c.cr, glyph, left + cellW / 2.0, top + baseline, size, hex(0xffffff),
                     hex(0xc8d4f0), Align::Centre, outline);
    cairo_restore(c.cr);
  }
}

}  // namespace

void addFontPictures(PictureBook& book) {
  book.add("graphic\\sprite\\char_08x15.png",
           [](Canvas& c) { paintFont(c, 8, 15, 13.0, 12.0, 0.9); });
  book.add("graphic\\sprite\\char_15x28.png",
           [](Canvas& c) { paintFont(c, 15, 28, 25.0, 23.0, 1.6); });
}
