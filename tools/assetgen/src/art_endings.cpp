// SPDX-License-Identifier: MIT
// The ending stills, each drawn from its row of kEndingStills: the place,
// then the cast in their poses, then the calm band the page's four lines are
// written on (x 20, y 300 to 375).
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "characters.h"
#include "ending_stills.h"
#include "picture_book.h"
#include "scenery.h"
#include "toys.h"

namespace {

const Rgb kWood = hex(0x7a4a2a);
const Rgb kGold = hex(0xf2c444);

// Floorboards from `top` to the bottom edge.
void floorboards(cairo_t* cr, double w, double h, double top) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.24, 0.15, 0.1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.05, 0.05);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, top, w, h - top);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (double y = top + 14; y < h; y += 16 + (y - top) * 0.2) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  setColor(cr, hex(0x1a0c08), 0.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, top);
  cairo_line_to(cr, w, top);
  setColor(cr, hex(0x3a2418));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A window at (x, y), `ww` x `wh`, with the sky at `daylight`, and the
// night-blue room warmed by it, most near the window.
void morningWindow(Canvas& c, double x, double y, double ww, double wh, std::uint32_t seed,
                   double daylight) {
  cairo_t* cr = c.cr;
  nightWindow(cr, x, y, ww, wh, seed, daylight);
  const double cx = x + ww / 2;
  cairo_pattern_t* warm = cairo_pattern_create_radial(cx, c.h * 0.3, 10, cx, c.h * 0.3, c.w * 0.9);
  cairo_pattern_add_color_stop_rgba(warm, 0, 1, 0.86, 0.6, 0.4 * daylight);
  cairo_pattern_add_color_stop_rgba(warm, 1, 1, 0.8, 0.55, 0.08 * daylight);
  cairo_set_source(cr, warm);
  cairo_paint(cr);
  cairo_pattern_destroy(warm);
}

// A wooden shelf on the wall from `left` to `right`, its top at `top`.
void wallShelf(cairo_t* cr, double left, double right, double top) {
  for (double x : {left + 24, right - 24}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 8, top + 10);
    cairo_line_to(cr, x + 8, top + 10);
    cairo_line_to(cr, x, top + 34);
    cairo_close_path(cr);
    shadedShape(cr, darker(kWood, 0.2), x, top + 18, 14, 1.8);
  }
  roundedRectPath(cr, left, top, right - left, 11, 2);
  shadedShape(cr, kWood, (left + right) / 2, top, (right - left) / 2, 2);
  cairo_move_to(cr, left + 3, top + 2.5);
  cairo_line_to(cr, right - 3, top + 2.5);
  setColor(cr, lighter(kWood, 0.35), 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A point on a clock face of radius r centred on (cx, cy), `turn` of a full
// round from twelve.
std::pair<double, double> onDial(double cx, double cy, double r, double turn) {
  return {cx + r * std::sin(turn * 2 * M_PI), cy - r * std::cos(turn * 2 * M_PI)};
}

// The toy house's mantel clock standing on `base`, `size` wide: an arched
// case, the dial at five to six, a pendulum below and "tick, tock" beside it.
void mantelClock(cairo_t* cr, double cx, double base, double size) {
  const double half = size / 2, dialY = base - size * 0.82, dialR = size * 0.36;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - half, base);
  cairo_line_to(cr, cx - half, dialY);
  cairo_arc(cr, cx, dialY, half, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + half, base);
  cairo_close_path(cr);
  shadedShape(cr, kWood, cx, dialY, size * 0.8, 2.5);
  roundedRectPath(cr, cx - half - 5, base - 8, size + 10, 8, 2);
  shadedShape(cr, darker(kWood, 0.2), cx, base - 4, half, 2);
  circlePath(cr, cx, dialY, dialR + 4);
  shadedShape(cr, kGold, cx, dialY, dialR + 4, 2);
  circlePath(cr, cx, dialY, dialR);
  shadedShape(cr, hex(0xfff6e0), cx, dialY, dialR, 1.5);
  for (int hour = 0; hour < 12; ++hour) {
    const auto [x0, y0] = onDial(cx, dialY, dialR * 0.78, hour / 12.0);
    const auto [x1, y1] = onDial(cx, dialY, dialR * 0.92, hour / 12.0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  }
  strokeInk(cr, 2);
  const auto [hourX, hourY] = onDial(cx, dialY, dialR * 0.5, 5.9 / 12);
  const auto [minuteX, minuteY] = onDial(cx, dialY, dialR * 0.78, 55 / 60.0);
  cairo_move_to(cr, cx, dialY);
  cairo_line_to(cr, hourX, hourY);
  strokeInk(cr, 3.5);
  cairo_move_to(cr, cx, dialY);
  cairo_line_to(cr, minuteX, minuteY);
  strokeInk(cr, 2.2);
  fillCircle(cr, cx, dialY, 3, kInk);
  // The pendulum swinging in its window.
  const double windowTop = dialY + dialR + 10, windowBottom = base - 14;
  roundedRectPath(cr, cx - half * 0.5, windowTop, half, windowBottom - windowTop, 4);
  setColor(cr, hex(0x2a1810));
  cairo_fill_preserve(cr);
  strokeInk(cr, 1.5);
  cairo_move_to(cr, cx, windowTop + 2);
  cairo_line_to(cr, cx + half * 0.22, windowBottom - 10);
  setColor(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  circlePath(cr, cx + half * 0.22, windowBottom - 10, half * 0.16);
  shadedShape(cr, kGold, cx + half * 0.22, windowBottom - 10, half * 0.16, 1.2);
  // Tick, tock: little arcs either side of the case.
  for (double side : {-1.0, 1.0}) {
    for (int ring = 0; ring < 2; ++ring) {
      const double r = half + 10 + ring * 9;
      cairo_new_path(cr);
      cairo_arc(cr, cx, dialY, r, side < 0 ? M_PI * 1.12 : M_PI * 1.72,
                side < 0 ? M_PI * 1.28 : M_PI * 1.88);
      setColor(cr, hex(0xfff0c0), 0.8 - ring * 0.25);
      cairo_set_line_width(cr, 2.5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
}

// The clock's winding key, `length` long from its ring at (x, y) along
// `angle`: a gold ring, a shaft and the square socket that turns the spring.
void clockKey(cairo_t* cr, double x, double y, double length, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  const double u = length / 100;
  roundedRectPath(cr, 14 * u, -5 * u, 76 * u, 10 * u, 3 * u);
  shadedShape(cr, kGold, 50 * u, 0, 40 * u, 2);
  roundedRectPath(cr, 82 * u, -9 * u, 18 * u, 18 * u, 3 * u);
  shadedShape(cr, darker(kGold, 0.1), 91 * u, 0, 10 * u, 2);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 20 * u, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0, 0, 9 * u, 2 * M_PI, 0);
  shadedShape(cr, kGold, 0, 0, 20 * u, 2);
  cairo_restore(cr);
}

// Crimson curtains drawn back either side of a window spanning x0..x1.
void curtains(cairo_t* cr, double x0, double x1, double top, double bottom) {
  const Rgb velvet = hex(0x8a1a34);
  for (double side : {-1.0, 1.0}) {
    const double edge = side < 0 ? x0 : x1;
    const double out = edge + side * 34;
    cairo_new_path(cr);
    cairo_move_to(cr, out, top - 10);
    cairo_line_to(cr, edge - side * 26, top - 10);
    cairo_curve_to(cr, edge - side * 10, top + 90, edge + side * 6, top + 130, edge + side * 8,
                   (top + bottom) / 2);
    cairo_curve_to(cr, edge - side * 4, bottom - 60, edge - side * 14, bottom - 20, edge - side * 8,
                   bottom);
    cairo_line_to(cr, out, bottom);
    cairo_close_path(cr);
    shadedShape(cr, velvet, edge, (top + bottom) / 2, 60, 2.2);
    for (int fold = 1; fold < 3; ++fold) {
      cairo_move_to(cr, out - side * fold * 9, top);
      cairo_curve_to(cr, out - side * fold * 9, top + 100, edge + side * (12 - fold * 3),
                     (top + bottom) / 2, out - side * fold * 10, bottom);
    }
    setColor(cr, darker(velvet, 0.45), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The gold tie-back.
    roundedRectPath(cr, edge + side * 4 - 10, (top + bottom) / 2 - 5, 20, 10, 4);
    shadedShape(cr, kGold, edge + side * 4, (top + bottom) / 2, 10, 1.5);
  }
  // The rail.
  roundedRectPath(cr, x0 - 46, top - 18, x1 - x0 + 92, 10, 5);
  shadedShape(cr, kGold, (x0 + x1) / 2, top - 13, (x1 - x0) / 2, 1.8);
}

// Arcs drawn after a moving thing: `count` short strokes curving round
// (cx, cy) from `from` to `to` (radians).
void motionArcs(cairo_t* cr, double cx, double cy, double r, double from, double to, int count) {
  for (int i = 0; i < count; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r + i * 7, from, to);
    setColor(cr, hex(0xfff4d8), 0.85 - i * 0.2);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// Horizontal streaks left behind something rushing towards screen
// `direction` (-1 left, 1 right), ending at x.
void speedLines(cairo_t* cr, double x, double y, double height, double direction) {
  for (int i = 0; i < 5; ++i) {
    const double ly = y - height / 2 + i * height / 4;
    const double length = 30 + (i % 2) * 22;
    cairo_move_to(cr, x, ly);
    cairo_line_to(cr, x - direction * length, ly);
  }
  setColor(cr, hex(0xfff4d8), 0.55);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void sweatDrop(cairo_t* cr, double x, double y, double size) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - size);
  cairo_curve_to(cr, x + size * 0.7, y - size * 0.1, x + size * 0.6, y + size * 0.6, x,
                 y + size * 0.6);
  cairo_curve_to(cr, x - size * 0.6, y + size * 0.6, x - size * 0.7, y - size * 0.1, x, y - size);
  shadedShape(cr, hex(0xa8e0ff), x, y, size, 1.4);
}

// Her figure, the middle of her face at (a.x, a.y), turned by `turn`
// radians about it.
void figure(cairo_t* cr, const Appearance& a, Expression face, Arms arms, double turn = 0) {
  cairo_save(cr);
  cairo_translate(cr, a.x, a.y);
  cairo_rotate(cr, turn);
  cairo_scale(cr, a.scale, a.scale);
  cairo_translate(cr, -36, -24);
  drawFigure(cr, a.who, a.lean, 1, face, arms);
  cairo_restore(cr);
}

// Her bust, the middle of her face at (a.x, a.y) and tilted by her lean;
// `over` then draws in the bust's design space.
void bust(cairo_t* cr, const Appearance& a, Expression face,
          const std::function<void()>& over = nullptr) {
  cairo_save(cr);
  cairo_translate(cr, a.x, a.y);
  cairo_rotate(cr, a.lean * 0.25);
  cairo_scale(cr, a.scale, a.scale);
  cairo_translate(cr, -102, -118);
  drawBust(cr, a.who, face);
  if (over) over();
  cairo_restore(cr);
}

// Where a point of her figure lands, `dx`, `dy` design units from the middle
// of her face.
double alongX(const Appearance& a, double dx) { return a.x + dx * a.scale; }
double alongY(const Appearance& a, double dy) { return a.y + dy * a.scale; }

void drawAppearance(cairo_t* cr, const Appearance& a) {
  const double s = a.scale;
  switch (a.pose) {
    case Pose::HoldingKey:
      bust(cr, a, Expression::Calm, [&] {
        clockKey(cr, 178, 190, 130, -0.35);
        drawBustHand(cr, a.who, 206, 178);
      });
      break;
    case Pose::AtTheWindow:
      figure(cr, a, Expression::Calm, Arms::Down);
      break;
    case Pose::Yawning:
      figure(cr, a, Expression::Yawning, Arms::Stretching);
      break;
    case Pose::TurningAway:
      bust(cr, a, Expression::Huffy, [&] {
        // "Hmph": a little puff from the side she turned to.
        for (int i = 0; i < 3; ++i) {
          cairo_new_path(cr);
          cairo_arc(cr, 16 - i * 6, 156 + (i - 1) * 16, 9 + i * 3, M_PI * 0.7, M_PI * 1.3);
          setColor(cr, hex(0xffffff), 0.9);
          cairo_set_line_width(cr, 4);
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          cairo_stroke(cr);
        }
      });
      break;
    case Pose::Waving:
      figure(cr, a, Expression::Smile, Arms::Waving);
      motionArcs(cr, alongX(a, 19), alongY(a, -8), 6 * s, -M_PI * 0.45, -M_PI * 0.05, 2);
      break;
    case Pose::Gathering:
      figure(cr, a, Expression::Surprised, Arms::Holding);
      drawToy(cr, Toy::Top, alongX(a, -6), alongY(a, 14), 12 * s, -0.4);
      drawToy(cr, Toy::Bear, alongX(a, 3), alongY(a, 21), 17 * s, 0.2);
      break;
    case Pose::Hurrying: {
      const double towards = a.lean < 0 ? -1 : 1;  // she rushes the way she leans
      speedLines(cr, alongX(a, -towards * 22), alongY(a, 20), 26 * s, towards);
      figure(cr, a, Expression::Surprised, Arms::Holding);
      drawToy(cr, Toy::Robot, alongX(a, 0), alongY(a, 20), 17 * s, -0.2);
      sweatDrop(cr, alongX(a, 15), alongY(a, -12), 3 * s);
      break;
    }
    case Pose::Content:
      figure(cr, a, Expression::Smile, Arms::Down);
      break;
    case Pose::Asleep:
      // Lying on her side, her head in the corner and her feet to the left.
      figure(cr, a, Expression::Asleep, Arms::Down, M_PI / 2 - 0.22);
      for (int i = 0; i < 3; ++i) {
        drawText(cr, "z", alongX(a, -4 + i * 7), alongY(a, -20 - i * 9), (7 + i * 2.5) * s,
                 hex(0xe8f0ff), Align::Left, 2);
      }
      break;
  }
}

void paintPlace(Canvas& c, const EndingStill& still) {
  cairo_t* cr = c.cr;
  const double w = c.w, h = c.h, day = still.daylight;
  wallpaper(cr, 0, 0, w, h);
  switch (still.place) {
    case StillPlace::ClockShelf:
      floorboards(cr, w, h, 296);
      morningWindow(c, 36, 24, 196, 248, 0x7171E, day);
      wallShelf(cr, 420, 640, 228);
      mantelClock(cr, 520, 228, 96);
      drawToy(cr, Toy::Bear, 608, 202, 50);
      break;
    case StillPlace::LampRoom:
      floorboards(cr, w, h, 284);
      morningWindow(c, 70, 30, 200, 246, 0x1A4B, day);
      curtains(cr, 70, 270, 30, 284);
      glow(cr, 590, 110, 260, hex(0xffb060), 0.35);
      hangingLamp(cr, 590, 78, 1, 1);
      break;
    case StillPlace::ToysGoingHome:
      floorboards(cr, w, h, 280);
      morningWindow(c, 28, 20, 150, 190, 0x90E5, day);
      wallShelf(cr, 330, 640, 112);
      wallShelf(cr, 330, 640, 212);
      // The bear is home already; the robot climbs up to join him, the bat
      // flies to the top shelf and the teapot hops after them.
      drawToy(cr, Toy::Bear, 388, 84, 58);
      drawToy(cr, Toy::Robot, 590, 180, 60);
      drawToy(cr, Toy::Bat, 505, 60, 62, -0.15);
      motionArcs(cr, 505, 60, 40, M_PI * 0.05, M_PI * 0.3, 2);
      drawToy(cr, Toy::TeaPot, 440, 166, 54, 0.15);
      motionArcs(cr, 440, 166, 36, M_PI * 0.6, M_PI * 0.9, 2);
      drawToy(cr, Toy::Top, 300, 262, 36);
      break;
    case StillPlace::ToysScattered:
      floorboards(cr, w, h, 232);
      morningWindow(c, 24, 16, 130, 170, 0x5CA7, day);
      wallShelf(cr, 500, 640, 96);
      wallShelf(cr, 500, 640, 178);
      drawToy(cr, Toy::TeaPot, 610, 150, 48);
      // Toys left wherever the night's battle dropped them.
      drawToy(cr, Toy::Bat, 84, 256, 56, 2.6);
      drawToy(cr, Toy::TeaPot, 330, 264, 46, 1.6);
      drawToy(cr, Toy::Robot, 590, 256, 58, -1.5);
      drawToy(cr, Toy::Top, 524, 268, 34, 0.9);
      drawToy(cr, Toy::Bear, 152, 266, 44, -1.2);
      break;
    case StillPlace::MorningShelf:
      floorboards(cr, w, h, 320);
      morningWindow(c, 30, 24, 150, 220, 0x3EA1, day);
      wallShelf(cr, 200, 640, 262);
      drawToy(cr, Toy::Bear, 238, 234, 56);
      drawToy(cr, Toy::Robot, 298, 236, 52);
      break;
    case StillPlace::ShelfCorner:
      morningWindow(c, 24, 20, 120, 150, 0xC0A7, day);
      // The shelf runs into the bookcase's side board on the right.
      roundedRectPath(cr, 606, -10, 44, 320, 3);
      shadedShape(cr, darker(kWood, 0.15), 626, 140, 80, 2.5);
      wallShelf(cr, -20, 612, 266);
      drawToy(cr, Toy::TeaPot, 120, 232, 62, -0.1);
      drawToy(cr, Toy::Bear, 210, 228, 72);
      drawToy(cr, Toy::Robot, 290, 232, 64);
      drawToy(cr, Toy::Top, 350, 250, 34, 0.2);
      break;
  }
}

void paintStill(Canvas& c, const EndingStill& still) {
  paintPlace(c, still);
  for (const Appearance& a : still.drawn()) drawAppearance(c.cr, a);
  lowerBand(c.cr, c.w, c.h, 300, 0.82);
}

}  // namespace

void addEndingPictures(PictureBook& book) {
  for (const EndingStill& still : kEndingStills) {
    book.add(std::string("graphic\\ending\\") + still.file,
             [&still](Canvas& c) { paintStill(c, still); });
  }
}
