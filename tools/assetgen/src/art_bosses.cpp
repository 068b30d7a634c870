// SPDX-License-Identifier: MIT
// The mid-boss Chill and the boss Rose in flight. Both face the player, so
// Chill's "left" pictures (her own left) lean towards screen right.
#include <cmath>

#include "characters.h"
#include "picture_book.h"

namespace {

// Both bosses wear a pale rim so they stay visible inside their own
// patterns. It is picture only: their hit areas are set by the game, not by
// the sprites.
constexpr Rgb kChillRim = hex(0xeafcff);
constexpr Rgb kRoseRim = hex(0xfff2ea);
constexpr double kRimSolid = 1.4, kRimReach = 3.6;

Rgb rimOf(Character who) { return who == Character::Chill ? kChillRim : kRoseRim; }

// Her own bullets are drawn over her, and her spirals start at her centre:
// a wide soft light behind her marks where she is between them.
void backLight(cairo_t* cr, Character who) { glow(cr, 36, 38, 35, rimOf(who), 0.55); }

void paintFigure(Canvas& c, Character who, double lean, int frame) {
  withHalo(c, rimOf(who), kRimSolid, kRimReach, [&](cairo_t* cr) {
    cairo_scale(cr, c.w / 72.0, c.h / 72.0);
    backLight(cr, who);
    drawFigure(cr, who, lean, frame);
  });
}

// Rose posing: petals circle her while her wings beat; eight pictures that
// loop without a jump (the four petals come round a quarter turn).
void paintRosePoseFigure(cairo_t* cr, const Canvas& c, int picture) {
  cairo_scale(cr, c.w / 72.0, c.h / 72.0);
  backLight(cr, Character::Rose);
  const double turn = picture / 8.0 * 0.25;
  glow(cr, 36, 38, 34, hex(0xff4a6a), 0.35 + 0.1 * std::sin(2 * M_PI * picture / 8));
  for (int behind = 1; behind >= 0; --behind) {
    for (int i = 0; i < 4; ++i) {
      const double a = 2 * M_PI * (turn + i / 4.0);
      const double depth = std::sin(a);
      if ((depth < 0) != (behind == 1)) continue;
      const double px = 36 + std::cos(a) * 30, py = 40 + depth * 9;
      const double size = 5 + depth * 1.5;
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_rotate(cr, a);
      ellipsePath(cr, 0, 0, size, size * 0.6);
      shadedShape(cr, lookOf(Character::Rose).trim, 0, 0, size, 1.2);
      cairo_restore(cr);
    }
    if (behind == 1) drawFigure(cr, Character::Rose, 0, (picture / 2) % 3);
  }
}

void paintRosePose(Canvas& c, int picture) {
  withHalo(c, kRoseRim, kRimSolid, kRimReach,
           [&](cairo_t* cr) { paintRosePoseFigure(cr, c, picture); });
}

}  // namespace

void addBossPictures(PictureBook& book) {
  const struct {
    const char* stem;
    double lean;
  } chillRows[] = {{"mid_dot_", 0}, {"mid_dot_left_", 1}, {"mid_dot_right_", -1}};
  for (const auto& row : chillRows) {
    const double lean = row.lean;
    for (int i = 0; i < 3; ++i) {
      book.add(numbered(std::string("graphic\\mid\\") + row.stem, i, 2, ".png"),
               [lean, i](Canvas& c) { paintFigure(c, Character::Chill, lean, i); });
    }
  }
  const struct {
    const char* number;
    double lean;
    int frame;
  } roseSprites[] = {{"03", 0, 1}, {"04", -1, 0}, {"06", 1, 0}, {"07", 0, 2}};
  for (const auto& sprite : roseSprites) {
    const double lean = sprite.lean;
    const int frame = sprite.frame;
    book.add(std::string("graphic\\chara_dot\\rose\\rose_dot") + sprite.number + ".png",
             [lean, frame](Canvas& c) { paintFigure(c, Character::Rose, lean, frame); });
  }
  for (int i = 0; i < 8; ++i) {
    book.add(numbered("graphic\\chara_dot\\rose\\rose_rev_", i, 2, ".png"),
             [i](Canvas& c) { paintRosePose(c, i); });
  }
}
