// SPDX-License-Identifier: MIT
// Full screens: loading, the title backdrop and its overlay, the game-over
// backdrop and banner, the leftover title-screen pieces, and the icon.
#include <cmath>

#include "characters.h"
#include "picture_book.h"
#include "scenery.h"

namespace {

// Title menu: the marker is drawn at x 440, y 279 + 72 * item; each label is
// right-aligned just left of it, on the marker's middle line.
constexpr double kMarkerX = 440;
constexpr double kMarkerY[3] = {279, 351, 423};
constexpr double kMarkerHalf = 16;
const char* const kMenuLabels[3] = {"START", "OPTION", "QUIT"};

void paintTitleBackdrop(Canvas& c) {
  toyRoomAtNight(c.cr, c.w, c.h, 1.0);
  // Yurika watching from the lower right of the room, small.
  cairo_save(c.cr);
  cairo_translate(c.cr, 560 - 36 * 1.6, 372 - 36 * 1.6);
  cairo_scale(c.cr, 1.6, 1.6);
  drawFigure(c.cr, Character::Yurika, 0, 1);
  cairo_restore(c.cr);
  vignette(c.cr, c.w, c.h, 0.7);
}

void menuLabel(cairo_t* cr, const char* text, double rightX, double middleY, double size) {
  const double width = displayTextWidth(cr, text, size, 0.08);
  drawDisplayText(cr, text, rightX - width / 2, middleY + size * 0.36, size, hex(0xffffff),
                  hex(0xc8d8ff), size * 0.08, 0.08);
}

// Logo and menu labels over the backdrop; clear elsewhere.
void paintTitleOverlay(Canvas& c) {
  logo(c.cr, 350, 150, 84);
  drawText(c.cr, "a night in the toy house", 350, 186, 18, hex(0xd8e0ff), Align::Centre, 1.5);
  for (int item = 0; item < 3; ++item) {
    menuLabel(c.cr, kMenuLabels[item], kMarkerX - 8, kMarkerY[item] + kMarkerHalf, 34);
  }
}

void paintLoading(Canvas& c) {
  cairo_t* cr = c.cr;
  setColor(cr, hex(0x07051a));
  cairo_paint(cr);
  logo(cr, 320, 250, 72);
  glow(cr, 560, 400, 120, hex(0x3a4ab0), 0.4);
  quill(cr, 470, 430, 60, -0.5, hex(0xf4f8ff));
  drawText(cr, "Now Loading...", 620, 440, 22, hex(0xe8ecff), Align::Right, 1.5);
}

void paintGameOverBackdrop(Canvas& c) {
  cairo_t* cr = c.cr;
  toyRoomAtNight(cr, c.w, c.h, 0.2);
  // Everything turns cold and grey.
  setColor(cr, hex(0x101428), 0.55);
  cairo_paint(cr);
  vignette(cr, c.w, c.h, 0.95);
}

// A ribbon banner with folded tails and two fallen stars.
void paintGameOverBanner(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w;
  for (double side : {-1.0, 1.0}) {
    const double edge = side < 0 ? 4 : w - 4, inner = side < 0 ? 60 : w - 60;
    cairo_new_path(cr);
    cairo_move_to(cr, inner, 46);
    cairo_line_to(cr, edge, 46);
    cairo_line_to(cr, edge - side * 18, 74);
    cairo_line_to(cr, edge, 102);
    cairo_line_to(cr, inner, 102);
    cairo_close_path(cr);
    shadedShape(cr, hex(0x5a1020), inner, 74, 60, 3);
  }
  roundedRectPath(cr, 34, 22, w - 68, 66, 6);
  shadedShape(cr, hex(0x9a1e30), w / 2, 50, 220, 3);
  cairo_move_to(cr, 44, 30);
  cairo_line_to(cr, w - 44, 30);
  cairo_move_to(cr, 44, 80);
  cairo_line_to(cr, w - 44, 80);
  setColor(cr, hex(0xf2c444), 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  drawDisplayText(cr, "GAME OVER", w / 2, 72, 46, hex(0xffffff), hex(0xffb8c0), 3, 0.1);
  for (double x : {58.0, w - 58}) {
    starPath(cr, x, 55, 5, 11, 5, x < w / 2 ? 0.05 : -0.05);
    shadedShape(cr, hex(0xffc21a), x, 55, 11, 1.6);
  }
}

void paintOldTitleItem(Canvas& c, int item) {
  menuLabel(c.cr, kMenuLabels[item], c.w - 8, c.h / 2.0, 28);
}

void paintIcon(Canvas& c) {
  cairo_t* cr = c.cr;
  roundedRectPath(cr, 2, 2, 60, 60, 12);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 64);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.2, 0.5);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.05, 0.2);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeInk(cr, 2.5);
  fillCircle(cr, 20, 20, 10, hex(0xfff4d0));
  fillCircle(cr, 25, 17, 8.5, hex(0x1e2660));
  quill(cr, 14, 54, 48, -0.8, hex(0xf4f8ff));
}

}  // namespace

void addScreenPictures(PictureBook& book) {
  book.add("graphic\\screen\\loading\\0001.png", paintLoading);
  book.add("graphic\\sys\\pict_title.png", paintTitleBackdrop);
  book.add("graphic\\sys\\title.png", paintTitleOverlay);
  book.add("graphic\\screen\\title\\title.png", [](Canvas& c) { logo(c.cr, 320, 200, 84); });
  for (int i = 0; i < 3; ++i) {
    book.add(numbered("graphic\\screen\\title\\item", i + 1, 1, ".png"),
             [i](Canvas& c) { paintOldTitleItem(c, i); });
  }
  book.add("graphic\\sys\\gameover.jpg", paintGameOverBackdrop);
  book.add("graphic\\sys\\gameoverteiji.png", paintGameOverBanner);
  book.add("icon.png", paintIcon);
}
