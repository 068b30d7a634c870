// SPDX-License-Identifier: MIT
// Yurika's sprites (rows left / stay / right, three frames each), her hit
// marker, the barrier auras and the darkness she carries through the aisle.
#include <cmath>

#include "characters.h"
#include "picture_book.h"

namespace {

// A pale rim keeps her visible over any bullet; the figure is drawn a
// little smaller so the rim fits inside the picture. Her hit area is the
// marker at the centre, whatever the picture shows.
void paintYurika(Canvas& c, double lean, int frame) {
  withHalo(c, hex(0xf0f4ff), 1.2, 2.8, [&](cairo_t* cr) {
    cairo_translate(cr, c.w / 2.0, c.h / 2.0);
    cairo_scale(cr, 0.9 * c.w / 32.0, 0.9 * c.h / 48.0);
    cairo_translate(cr, -16, -24);
    drawYurikaFromBehind(cr, lean, frame);
  });
}

// The hit point: a white dot in a red ring, strobing between two pictures.
void paintHitMark(Canvas& c, int frame) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  circlePath(cr, cx, cy, c.w / 2.0 - 1.5);
  setColor(cr, frame == 0 ? hex(0xff2a4a) : hex(0xffffff));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke_preserve(cr);
  setColor(cr, kInk, 0.55);
  cairo_fill(cr);
  circlePath(cr, cx, cy, 2.6);
  setColor(cr, frame == 0 ? hex(0xffffff) : hex(0xff2a4a));
  cairo_fill_preserve(cr);
  strokeInk(cr, 1.0);
}

// Aura 1: a ring of little stars, like a magic circle.
void paintAuraRing(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0 - 2;
  for (double width : {6.0, 2.0}) {
    circlePath(cr, cx, cy, r - 6);
    setColor(cr, hex(0x58b8ff), width > 3 ? 0.35 : 0.9);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  circlePath(cr, cx, cy, r - 14);
  setColor(cr, hex(0x9ad8ff), 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = 2 * M_PI * i / 8;
    starPath(cr, cx + std::cos(a) * (r - 6), cy + std::sin(a) * (r - 6), 4, 5, 1.6, 0);
    setColor(cr, hex(0xe8f6ff));
    cairo_fill(cr);
  }
}

// Aura 2: soft petals turning the other way.
void paintAuraPetals(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0 - 2;
  glow(cr, cx, cy, r, hex(0x4a8cff), 0.35);
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 2 * M_PI * i / 6);
    ellipsePath(cr, 0, -r * 0.55, r * 0.16, r * 0.42);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -r, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.85, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.75, 0.92, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.85, 1, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
}

// Darkness with a soft lit circle where the player is (the centre).
void paintDarkness(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 220);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 0.02, 0.01, 0.06, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.4, 0.02, 0.01, 0.06, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.75, 0.02, 0.01, 0.06, 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0.02, 0.01, 0.06, 1.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void addPlayerPictures(PictureBook& book) {
  const struct {
    const char* row;
    double lean;
  } rows[] = {{"left", -1}, {"stay", 0}, {"right", 1}};
  for (const auto& row : rows) {
    const double lean = row.lean;
    for (int k = 0; k < 3; ++k) {
      book.add(std::string("graphic\\chara_dot\\yurika\\yurika") + row.row + "0" +
                   std::to_string(k) + ".png",
               [lean, k](Canvas& c) { paintYurika(c, lean, k); });
    }
  }
  for (int i = 0; i < 2; ++i) {
    book.add(numbered("graphic\\my_hantei\\", i + 1, 4, ".png"),
             [i](Canvas& c) { paintHitMark(c, i); });
  }
  book.add("graphic\\chara_dot\\yurika\\aura_1.png", paintAuraRing);
  book.add("graphic\\chara_dot\\yurika\\aura_2.png", paintAuraPetals);
  book.add("graphic\\chara_dot\\yurika\\mymy02.png", paintDarkness);
}
