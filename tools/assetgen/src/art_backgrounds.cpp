// SPDX-License-Identifier: MIT
// The two stage backgrounds: the dark aisle that scrolls (420 x 600, the
// top and bottom edges meet without a seam) and the lamplit room.
#include <array>
#include <cmath>

#include "picture_book.h"

namespace {

// Draws `paint` at y and one period above and below, so that whatever
// crosses the picture's edge continues at the other edge.
template <typename Paint>
void wrapped(double period, Paint paint) {
  for (double shift : {-period, 0.0, period}) paint(shift);
}

void paintAisle(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // Floorboards running up the screen.
  const double plank = w / 10;
  for (int i = 0; i < 10; ++i) {
    const double shade = 0.82 + 0.08 * ((i * 7) % 3);
    cairo_rectangle(cr, i * plank, 0, plank, h);
    setColor(cr, darker(mix(hex(0x4a3c5c), hex(0x6a5048), 0.5), 1 - shade));
    cairo_fill(cr);
    cairo_move_to(cr, i * plank + 0.5, 0);
    cairo_line_to(cr, i * plank + 0.5, h);
    setColor(cr, hex(0x0a0614));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Board ends, staggered, repeating within the height.
    const double offset = (i * 137) % 200;
    for (double y = offset; y < h; y += 200) {
      cairo_move_to(cr, i * plank, y + 0.5);
      cairo_line_to(cr, (i + 1) * plank, y + 0.5);
    }
    setColor(cr, hex(0x0a0614), 0.8);
    cairo_stroke(cr);
  }
  // Carpet runner down the middle, its pattern repeating every 100 pixels.
  const double left = w * 0.28, right = w * 0.72;
  cairo_rectangle(cr, left, 0, right - left, h);
  setColor(cr, hex(0x562042));
  cairo_fill(cr);
  for (double x : {left + 6, right - 6}) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  setColor(cr, hex(0x8a6a3a), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const double mid = (left + right) / 2;
  for (double y = 0; y < h; y += 100) {
    cairo_new_path(cr);
    cairo_move_to(cr, mid, y);
    cairo_line_to(cr, mid + 40, y + 50);
    cairo_line_to(cr, mid, y + 100);
    cairo_line_to(cr, mid - 40, y + 50);
    cairo_close_path(cr);
    setColor(cr, hex(0x76305e));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x8a6a3a), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    fillCircle(cr, mid, y + 50, 8, hex(0x8a6a3a), 0.6);
  }
  // The walls of the aisle throw shade over both sides.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0.02, 0.01, 0.06, 0.55);
  cairo_pattern_add_color_stop_rgba(shade, 0.18, 0.02, 0.01, 0.06, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0.82, 0.02, 0.01, 0.06, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.02, 0.01, 0.06, 0.55);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  // Toys left along the walls.
  Prng prng(0xA15E);
  for (int i = 0; i < 14; ++i) {
    const bool leftSide = i % 2 == 0;
    const double x = leftSide ? prng.range(12, left - 20) : prng.range(right + 20, w - 12);
    const double y = prng.range(0, h);
    const int kind = static_cast<int>(prng.range(0, 3));
    const double size = prng.range(10, 18);
    const double hue = prng.uniform();
    const Rgb colour = hue < 0.33 ? hex(0x9a4a4a) : (hue < 0.66 ? hex(0x4a5a9a) : hex(0x4a8a5a));
    wrapped(h, [&](double shift) {
      if (kind == 0) {
        roundedRectPath(cr, x - size / 2, y + shift - size / 2, size, size, 2);
        shadedShape(cr, colour, x, y + shift, size, 1.5);
      } else if (kind == 1) {
        circlePath(cr, x, y + shift, size * 0.4);
        shadedShape(cr, lighter(colour, 0.2), x, y + shift, size * 0.4, 1.2);
      } else {
        starPath(cr, x, y + shift, 5, size * 0.6, size * 0.28, hue);
        shadedShape(cr, hex(0x7a6a2a), x, y + shift, size * 0.6, 1.2);
      }
    });
  }
}

// A cup of tea on its saucer, seen from above the table.
void cupOfTea(cairo_t* cr, double x, double y, bool handleRight) {
  const Rgb china = hex(0xfff4f8);
  ellipsePath(cr, x, y + 2, 16, 11);
  shadedShape(cr, china, x, y + 2, 16, 1.6);
  ellipsePath(cr, x, y + 2, 11, 7.5);
  setColor(cr, hex(0xf07aa8), 0.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  const double side = handleRight ? 1 : -1;
  cairo_new_path(cr);
  cairo_arc(cr, x + side * 11, y - 1, 4, 0, 2 * M_PI);
  strokeRimmed(cr, china, 2.2);
  ellipsePath(cr, x, y - 1, 10, 8);
  shadedShape(cr, china, x, y - 1, 10, 1.6);
  ellipsePath(cr, x, y - 1.5, 7.5, 5.8);
  setColor(cr, hex(0xa8582a));
  cairo_fill_preserve(cr);
  strokeInk(cr, 1.0, 0.7);
  ellipsePath(cr, x - 2.5, y - 3.5, 2.2, 1.2);
  setColor(cr, hex(0xffe0b0), 0.7);
  cairo_fill(cr);
}

// The teapot from above: round body with painted flowers, spout and
// handle, the lid with its knob.
void teapot(cairo_t* cr, double x, double y) {
  const Rgb china = hex(0xf4d8ec);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 18, y + 4);
  cairo_curve_to(cr, x - 26, y + 2, x - 30, y - 6, x - 36, y - 10);
  cairo_line_to(cr, x - 32, y - 14);
  cairo_curve_to(cr, x - 27, y - 9, x - 23, y - 6, x - 18, y - 6);
  cairo_close_path(cr);
  shadedShape(cr, china, x - 26, y - 4, 10, 1.6);
  cairo_new_path(cr);
  cairo_move_to(cr, x + 17, y - 8);
  cairo_curve_to(cr, x + 32, y - 10, x + 32, y + 12, x + 17, y + 9);
  strokeRimmed(cr, china, 3.0);
  circlePath(cr, x, y, 21);
  shadedShape(cr, china, x, y, 21, 2.0);
  for (int i = 0; i < 5; ++i) {
    const double a = 2 * M_PI * i / 5 + 0.3;
    const double fx = x + std::cos(a) * 15, fy = y + std::sin(a) * 15;
    starPath(cr, fx, fy, 5, 3.2, 1.6, a);
    setColor(cr, hex(0xd84a88));
    cairo_fill(cr);
    fillCircle(cr, fx, fy, 1.0, hex(0xffe070));
  }
  circlePath(cr, x, y, 10);
  shadedShape(cr, china, x, y, 10, 1.6);
  circlePath(cr, x, y, 3.4);
  shadedShape(cr, hex(0xd84a88), x, y, 3.4, 1.4);
}

// A plate of round biscuits.
void biscuits(cairo_t* cr, double x, double y) {
  ellipsePath(cr, x, y, 22, 15);
  shadedShape(cr, hex(0xf6f0ff), x, y, 22, 1.6);
  const double at[][2] = {{-8, -3}, {6, -5}, {-1, 5}, {10, 4}};
  for (const auto& p : at) {
    circlePath(cr, x + p[0], y + p[1], 6);
    shadedShape(cr, hex(0xd89a50), x + p[0], y + p[1], 6, 1.3);
    for (int k = 0; k < 3; ++k) {
      fillCircle(cr, x + p[0] + (k - 1) * 2.2, y + p[1] + (k % 2) * 1.6 - 0.8, 0.8, hex(0x6a3a1a));
    }
  }
}

// The corner of a low tea table reaching in from the top of the room: its
// shadow on the floor, the thick edge, a grained top, a lace cloth and the
// tea things Rose left out.
void teaTable(cairo_t* cr) {
  const double left = 24, top = -40, width = 250, height = 118, radius = 14;
  for (int i = 0; i < 6; ++i) {
    roundedRectPath(cr, left + 4 - i, top + 14 - i, width + 2 * i, height + 2 * i, radius + i);
    setColor(cr, hex(0x1a0a08), 0.09);
    cairo_fill(cr);
  }
  const Rgb wood = hex(0x8a5230);
  roundedRectPath(cr, left, top + 9, width, height, radius);
  shadedShape(cr, darker(wood, 0.45), left + width / 2, top + height, width / 2, 2.5);
  roundedRectPath(cr, left, top, width, height, radius);
  fillShaded(cr, wood, left + width * 0.35, top + height * 0.2, width * 0.7);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  Prng prng(0x7AB1E);
  for (int i = 0; i < 9; ++i) {
    const double y = top + 10 + i * 13 + prng.range(-3, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_curve_to(cr, left + width * 0.3, y + prng.range(-5, 5), left + width * 0.7,
                   y + prng.range(-5, 5), left + width, y + prng.range(-3, 3));
    setColor(cr, darker(wood, 0.35), 0.45);
    cairo_set_line_width(cr, prng.range(0.8, 1.6));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  strokeInk(cr, 2.5);
  // The lace cloth: a scalloped oval.
  const double cx = 150, cy = 30;
  for (int i = 0; i < 28; ++i) {
    const double a = 2 * M_PI * i / 28;
    fillCircle(cr, cx + std::cos(a) * 88, cy + std::sin(a) * 34, 7, hex(0xfff8fb), 0.95);
  }
  ellipsePath(cr, cx, cy, 88, 34);
  setColor(cr, hex(0xfff8fb), 0.95);
  cairo_fill(cr);
  ellipsePath(cr, cx, cy, 78, 28);
  setColor(cr, hex(0xe8b8d0), 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_set_dash(cr, std::array{3.0, 3.0}.data(), 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  biscuits(cr, 62, 12);
  teapot(cr, 150, 22);
  cupOfTea(cr, 98, 48, false);
  cupOfTea(cr, 206, 46, true);
}

void paintRoom(Canvas& c) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h;
  // Warm floorboards across the room.
  for (int i = 0; i * 24 < h; ++i) {
    cairo_rectangle(cr, 0, i * 24, w, 24);
    setColor(cr, mix(hex(0x7a4a2a), hex(0x8a5a34), (i * 5 % 3) / 2.0));
    cairo_fill(cr);
    cairo_move_to(cr, 0, i * 24 + 0.5);
    cairo_line_to(cr, w, i * 24 + 0.5);
    setColor(cr, hex(0x3a2012), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // A round rug in the middle.
  for (int ring = 0; ring < 5; ++ring) {
    ellipsePath(cr, w / 2, h * 0.58, 170 - ring * 30, 120 - ring * 22);
    setColor(cr, ring % 2 == 0 ? hex(0x6a2a4a) : hex(0x8a5a6a));
    cairo_fill(cr);
  }
  teaTable(cr);
  // Lamplight from the upper right, and the edges falling into shadow.
  cairo_pattern_t* lamp = cairo_pattern_create_radial(w * 0.8, h * 0.1, 10, w * 0.6, h * 0.4, w);
  cairo_pattern_add_color_stop_rgba(lamp, 0, 1, 0.85, 0.55, 0.35);
  cairo_pattern_add_color_stop_rgba(lamp, 0.6, 1, 0.7, 0.4, 0.05);
  cairo_pattern_add_color_stop_rgba(lamp, 1, 0.05, 0.02, 0.08, 0.55);
  cairo_set_source(cr, lamp);
  cairo_paint(cr);
  cairo_pattern_destroy(lamp);
  // Soften the whole room so bullets stay the brightest things on it.
  setColor(cr, hex(0x100818), 0.3);
  cairo_paint(cr);
}

}  // namespace

void addBackgroundPictures(PictureBook& book) {
  book.add("graphic\\bkg\\1_1\\bg0101_aisle_re.png", paintAisle);
  book.add("graphic\\bkg\\1_1\\bg0201_room.png", paintRoom);
}
