// SPDX-License-Identifier: MIT
// The frame around the playfield with the side panel, and the small pieces
// drawn on it: life icons, the barrier gauge, the multiplication sign, the
// circular barrier timer, the menu marker and the message window.
#include <cmath>

#include "characters.h"
#include "picture_book.h"
#include "scenery.h"

namespace {

// Where the side panel's numbers and icons are drawn on screen.
constexpr double kValueX = 542;
constexpr double kHighScoreY = 150;
constexpr double kScoreY = 204;
constexpr double kLivesY = 268;
constexpr double kGaugeY = 320;
constexpr double kMultiplierY = 387;

void insetSlot(cairo_t* cr, double x, double y, double w, double h) {
  roundedRectPath(cr, x, y, w, h, 3);
  setColor(cr, hex(0x06040e), 0.9);
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x8a6a3a));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void label(cairo_t* cr, const char* text, double y) {
  drawText(cr, text, 545, y, 11, hex(0xf2d08a), Align::Left, 1.2);
}

void woodBorder(cairo_t* cr, double x, double w) {
  cairo_pattern_t* wood = cairo_pattern_create_linear(x, 0, x + w, 0);
  cairo_pattern_add_color_stop_rgb(wood, 0, 0.22, 0.13, 0.08);
  cairo_pattern_add_color_stop_rgb(wood, 0.5, 0.45, 0.28, 0.16);
  cairo_pattern_add_color_stop_rgb(wood, 1, 0.2, 0.12, 0.07);
  cairo_set_source(cr, wood);
  cairo_rectangle(cr, x, 0, w, 480);
  cairo_fill(cr);
  cairo_pattern_destroy(wood);
}

// Opaque left of x 120 and from x 540 on; the playfield between stays clear.
void paintFrame(Canvas& c) {
  cairo_t* cr = c.cr;
  wallpaper(cr, 0, 0, 120, 480);
  wallpaper(cr, 540, 0, 100, 480);
  nightWindow(cr, 18, 40, 84, 150, 0x51DE);
  // Shelf with toys on the left.
  const double shelfY = 300;
  cairo_rectangle(cr, 10, shelfY, 100, 8);
  setColor(cr, hex(0x6a4430));
  cairo_fill(cr);
  roundedRectPath(cr, 18, shelfY - 22, 22, 22, 3);
  shadedShape(cr, hex(0xd84a4a), 29, shelfY - 11, 12, 1.5);
  drawText(cr, "Q", 29, shelfY - 5, 16, hex(0xfff2d0), Align::Centre);
  ellipsePath(cr, 62, shelfY - 12, 11, 12);
  shadedShape(cr, hex(0xa86a3e), 62, shelfY - 12, 12, 1.5);
  for (double side : {-1.0, 1.0}) {
    circlePath(cr, 62 + side * 8, shelfY - 23, 4);
    shadedShape(cr, hex(0xa86a3e), 62 + side * 8, shelfY - 23, 4, 1.2);
  }
  starPath(cr, 92, shelfY - 12, 5, 11, 5, 0);
  shadedShape(cr, hex(0xffc21a), 92, shelfY - 12, 11, 1.5);
  woodBorder(cr, 112, 8);
  woodBorder(cr, 540, 6);
  // Panel: logo, then each reading with its label above and a slot behind.
  drawDisplayText(cr, "Quillmere", 590, 44, 18, hex(0xfff6d0), hex(0xf2b83a), 1.4);
  quill(cr, 552, 70, 76, -0.12, hex(0xe8eeff));
  label(cr, "HI-SCORE", kHighScoreY - 5);
  insetSlot(cr, kValueX - 2, kHighScoreY - 2, 86, 19);
  label(cr, "SCORE", kScoreY - 5);
  insetSlot(cr, kValueX - 2, kScoreY - 2, 86, 19);
  label(cr, "PLAYER", kLivesY - 5);
  insetSlot(cr, kValueX - 0, kLivesY - 2, 84, 20);
  label(cr, "BARRIER", kGaugeY - 5);
  insetSlot(cr, kValueX - 1, kGaugeY - 2, 78, 20);
  // Marks every 100 of the gauge: one barrier, boost or bomb each.
  for (int i = 1; i < 5; ++i) {
    const double x = 543 + i * 74.0 / 5;
    cairo_move_to(cr, x, kGaugeY + 17);
    cairo_line_to(cr, x, kGaugeY + 20);
  }
  setColor(cr, hex(0xf2d08a));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  label(cr, "MULTIPLIER", kMultiplierY - 5);
  insetSlot(cr, kValueX - 2, kMultiplierY - 2, 86, 19);
  // Nothing may spill into the playfield.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 120, 0, 420, 480);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void paintTimes(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 1.5, 4.5);
  cairo_line_to(cr, 6.5, 10.5);
  cairo_move_to(cr, 6.5, 4.5);
  cairo_line_to(cr, 1.5, 10.5);
  setColor(cr, kInk);
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xf2d08a));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A life: Yurika's bow.
void paintLife(Canvas& c) {
  cairo_t* cr = c.cr;
  const Look& look = lookOf(Character::Yurika);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 8 + side * 7, 2.5);
    cairo_line_to(cr, 8 + side * 7, 13.5);
    cairo_close_path(cr);
    shadedShape(cr, look.dress, 8 + side * 4, 8, 6, 1.3);
  }
  circlePath(cr, 8, 8, 2.8);
  shadedShape(cr, look.accent, 8, 8, 3, 1.2);
}

void paintGauge(Canvas& c) {
  cairo_t* cr = c.cr;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.98, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 1, 0.82, 0.15);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.45, 0.05);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 1, c.w, c.h - 2);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_rectangle(cr, 0, 2, c.w, 3);
  setColor(cr, hex(0xffffff), 0.5);
  cairo_fill(cr);
  for (int i = 1; i < 5; ++i) {
    cairo_rectangle(cr, i * c.w / 5.0 - 0.5, 1, 1, c.h - 2);
  }
  setColor(cr, hex(0x8a4a00), 0.6);
  cairo_fill(cr);
}

// The barrier timer: a ring shown as a pie around the player. Pale, so the
// boost's golden tint shows.
void paintCircleGauge(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0 - 4;
  circlePath(cr, cx, cy, r);
  setColor(cr, hex(0x203070), 0.6);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColor(cr, hex(0xd8f2ff), 0.95);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int i = 0; i < 24; ++i) {
    const double a = 2 * M_PI * i / 24;
    cairo_move_to(cr, cx + std::cos(a) * (r - 2), cy + std::sin(a) * (r - 2));
    cairo_line_to(cr, cx + std::cos(a) * (r + 2), cy + std::sin(a) * (r + 2));
  }
  setColor(cr, hex(0x5a8acc));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The title menu marker: a golden quill pointing left at the item's label.
void paintChoice(Canvas& c) {
  glow(c.cr, 10, 16, 12, hex(0xffe27a), 0.6);
  quill(c.cr, 2, 17, 30, -0.25, hex(0xfff2c0));
}

// The message window, drawn at (130, 350): a name tab at the upper left
// (names are written at screen x 142, y 357, or x 396 when mirrored) and
// two rows of text at y 388 and 403 from x 140.
void paintMessageWindow(Canvas& c) {
  cairo_t* cr = c.cr;
  roundedRectPath(cr, 2, 24, c.w - 4, c.h - 27, 10);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 24, 0, c.h);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.12, 0.1, 0.3, 0.92);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.04, 0.14, 0.92);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, hex(0xd8b060));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  roundedRectPath(cr, 6, 28, c.w - 12, c.h - 35, 7);
  setColor(cr, hex(0xd8b060), 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Name tab.
  roundedRectPath(cr, 4, 2, 112, 26, 7);
  cairo_pattern_t* tab = cairo_pattern_create_linear(0, 2, 0, 28);
  cairo_pattern_add_color_stop_rgba(tab, 0, 0.35, 0.24, 0.5, 0.97);
  cairo_pattern_add_color_stop_rgba(tab, 1, 0.18, 0.12, 0.32, 0.97);
  cairo_set_source(cr, tab);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(tab);
  setColor(cr, hex(0xd8b060));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A little pointer from the tab towards the speaker's side.
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 12);
  cairo_line_to(cr, -1, 16);
  cairo_line_to(cr, 4, 20);
  setColor(cr, hex(0xd8b060));
  cairo_fill(cr);
  starPath(cr, c.w - 16, c.h - 14, 4, 6, 2, 0);
  setColor(cr, hex(0xf2d08a), 0.8);
  cairo_fill(cr);
}

}  // namespace

void addPanelPictures(PictureBook& book) {
  book.add("graphic\\sys\\sys_frame.png", paintFrame);
  book.add("graphic\\sys\\figure\\x.png", paintTimes);
  book.add("graphic\\sys\\life.png", paintLife);
  book.add("graphic\\sys\\gauge_y.png", paintGauge);
  book.add("graphic\\sys\\circleGauge.png", paintCircleGauge);
  book.add("graphic\\sys\\choice.png", paintChoice);
  book.add("graphic\\sys\\msgwin.png", paintMessageWindow);
}
