// SPDX-License-Identifier: MIT
// Bullets: a bright core and a dark rim so they read on the dark aisle and
// on the lamplit room alike. Everything is drawn pointing down the screen.
#include <cmath>

#include "picture_book.h"

namespace {

// Each entry gives a file name and the colour `paintRound` builds its rim, body and highlight
// from.
struct BulletColour {
  const char* name;
  Rgb colour;
};

// Seven colours, each painted at two sizes by `addBulletPictures`, so fourteen round-bullet
// pictures.
constexpr BulletColour kBulletColours[] = {
    {"red", hex(0xff3a48)},       {"yellow", hex(0xffd22e)}, {"green", hex(0x3ee06a)},
    {"lightblue", hex(0x5cd6ff)}, {"blue", hex(0x3a64ff)},   {"purple", hex(0xb454ff)},
    {"gray", hex(0xb4b4c8)},
};

// A round bullet: dark rim, coloured body, white-hot centre.
void paintRound(Canvas& c, Rgb colour) {
  // The radius stays half a pixel inside the canvas edge; on a 16-pixel canvas, for example, r is
  // 7.5.
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0 - 0.5;
  cairo_t* cr = c.cr;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColor(cr, darker(colour, 0.72));
  cairo_fill(cr);
  // The body stops at 0.82 of the radius, so the outer ring keeps the darkened colour of the first
  // fill and forms the rim. Inside it, white holds to 0.38, then fades through the lighter colour
  // to the plain colour at the edge.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.82);
  const Rgb light = lighter(colour, 0.25);
  cairo_pattern_add_color_stop_rgb(body, 0.0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(body, 0.38, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(body, 0.62, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(body, 1.0, colour.r, colour.g, colour.b);
  cairo_set_source(cr, body);
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
  cairo_fill(cr);
  // The pattern can be destroyed here because cairo keeps its own reference while the pattern is
  // the source.
  cairo_pattern_destroy(body);
}

// A knife pointing down: steel blade, red grip; the glint runs down the blade.
void paintKnife(Canvas& c, int frame) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0;
  const double h = c.h;
  // Blade, tip at the bottom.
  cairo_new_path(cr);
  // The blade runs from 0.36 of the height down to a tip 0.8 pixel above the bottom edge.
  cairo_move_to(cr, cx - 3.2, h * 0.36);
  cairo_line_to(cr, cx + 3.2, h * 0.36);
  cairo_curve_to(cr, cx + 3.2, h * 0.7, cx + 1.5, h * 0.86, cx, h - 0.8);
  cairo_curve_to(cr, cx - 1.5, h * 0.86, cx - 3.2, h * 0.7, cx - 3.2, h * 0.36);
  cairo_close_path(cr);
  // The gradient runs across the blade, with its white highlight just left of centre at 0.45, so
  // the steel looks rounded.
  cairo_pattern_t* steel = cairo_pattern_create_linear(cx - 3, 0, cx + 3, 0);
  cairo_pattern_add_color_stop_rgb(steel, 0, 0.55, 0.62, 0.75);
  cairo_pattern_add_color_stop_rgb(steel, 0.45, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(steel, 1, 0.62, 0.7, 0.85);
  cairo_set_source(cr, steel);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(steel);
  strokeInk(cr, 1.1);
  // Glint.
  const double gy = h * (0.45 + 0.16 * frame);
  glow(cr, cx, gy, 3.2, hex(0xffffff), 0.95);
  // Guard and grip.
  roundedRectPath(cr, cx - 4.4, h * 0.3, 8.8, 2.6, 1.2);
  shadedShape(cr, hex(0xf0c040), cx, h * 0.31, 4, 0.9);
  roundedRectPath(cr, cx - 1.8, 1.0, 3.6, h * 0.3 - 0.6, 1.4);
  shadedShape(cr, hex(0xd0283c), cx, h * 0.15, 4, 0.9);
}

// A five-pointed star; the sparkle at its heart breathes over three frames.
void paintStar(Canvas& c, int frame) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 + 0.6, r = c.w / 2.0 - 0.8;
  starPath(cr, cx, cy, 5, r, r * 0.5, 0.5);  // one point straight down
  setColor(cr, hex(0x5a3a00));
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The dark outline is stroked first and then covered by the fill, so only the outer half of the
  // 2.2-pixel stroke stays visible.
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xffc21a));
  cairo_fill(cr);
  starPath(cr, cx, cy, 5, r * 0.62, r * 0.32, 0.5);
  setColor(cr, hex(0xfff08a));
  cairo_fill(cr);
  // The sparkle grows with the frame: 0.45, 0.57 and 0.69 of the radius for frames 0, 1 and 2.
  glow(cr, cx, cy, r * (0.45 + 0.12 * frame), hex(0xffffff), 1.0);
}

// A pink heart, point down, gently pulsing.
void paintHeart(Canvas& c, int frame) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0 + 0.5;
  // Only frame 1 is one pixel larger, so frames 0, 1 and 2 give a swell and return that loops. On
  // a 16-pixel canvas the sizes are 13, 14 and 13.
  const double size = c.w - 3.0 + (frame == 1 ? 1.0 : 0.0);
  heartPath(cr, cx, cy, size);
  setColor(cr, hex(0x5a0f32));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xff5aa8));
  cairo_fill(cr);
  heartPath(cr, cx, cy, size * 0.58);
  setColor(cr, hex(0xffc4e2));
  cairo_fill(cr);
  // The highlight is offset up and left by 8% of the size.
  glow(cr, cx - size * 0.08, cy - size * 0.08, size * 0.22, hex(0xffffff), 1.0);
}

// A rose: `bloom` 1 is fully open, 0 a closed bud.
void paintRose(Canvas& c, Rgb petal, double bloom) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0 - 0.8;
  const Rgb dark = darker(petal, 0.7);
  // Outer petals: five round lobes, then layers turning inwards.
  const int layers = bloom > 0.5 ? 3 : (bloom > 0.2 ? 2 : 1);
  for (int layer = 0; layer < layers; ++layer) {
    // Each layer shrinks by 30% (r, 0.7r, 0.4r). Each layer is also turned by a tenth of a turn,
    // half the 72-degree lobe spacing, so a layer's lobes sit between those of the layer below.
    const double lr = r * (1.0 - layer * 0.3);
    const double turn = layer * 0.1;
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
      const double a = 2 * M_PI * (turn + i / 5.0);
      const double px = cx + std::cos(a) * lr * 0.52, py = cy + std::sin(a) * lr * 0.52;
      // A new sub-path keeps each lobe circle from being joined to the previous one by a line. The
      // winding rule then fills the overlapping lobes as one shape.
      cairo_new_sub_path(cr);
      cairo_arc(cr, px, py, lr * 0.5, 0, 2 * M_PI);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, dark);
    cairo_set_line_width(cr, layer == 0 ? 2.0 : 1.0);
    cairo_stroke_preserve(cr);
    fillShaded(cr, lighter(petal, layer * 0.12), cx, cy, lr);
    cairo_new_path(cr);
  }
  // Heart of the flower: a spiral and a bright centre.
  cairo_new_path(cr);
  // A bud has no inner layers to fill its middle, so its spiral is drawn larger (0.55 of the
  // radius instead of 0.32).
  const double inner = r * (layers == 1 ? 0.55 : 0.32);
  // There are 41 points over two full turns (4π), and the radius shrinks from `inner` to 15% of
  // it.
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    const double a = t * 4 * M_PI;
    const double rr = inner * (1 - t * 0.85);
    if (i == 0) {
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    } else {
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
  }
  setColor(cr, dark);
  // The width follows the rose's size but never drops below 0.8 pixel, so the spiral stays visible
  // on small canvases.
  cairo_set_line_width(cr, std::max(0.8, r * 0.07));
  cairo_stroke(cr);
  glow(cr, cx, cy, inner * 0.9, lighter(petal, 0.8), 0.95);
}

// The player's shot: a glowing quill nib, point down (turned along the flight).
void paintPlayerShot(Canvas& c) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, h = c.h;
  // The soft glow is wider than the nib and sits a little below centre, towards the point.
  glow(cr, cx, h * 0.55, c.w * 0.9, hex(0x8fe8ff), 0.55);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, h - 1);
  cairo_curve_to(cr, cx + 4.5, h * 0.6, cx + 4.5, h * 0.2, cx, 1);
  cairo_curve_to(cr, cx - 4.5, h * 0.2, cx - 4.5, h * 0.6, cx, h - 1);
  cairo_close_path(cr);
  // The fill goes from faint (alpha 0.15) at the top to opaque white at the bottom, where the
  // point is, so the shot is brightest at its leading end.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.9, 1, 0.15);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0.75, 0.97, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_move_to(cr, cx, h * 0.25);
  cairo_line_to(cr, cx, h - 3);
  setColor(cr, hex(0x2a6a9a), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// One segment of the beam, stacked end to end: the pattern repeats exactly
// every segment height so the stack has no seams.
void paintLaser(Canvas& c, Rgb colour, int frame) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0;
  // The segment is built from one-pixel rows, each with its own horizontal gradient. Because y/h
  // makes the phase cover exactly one period over the height, the top and bottom rows match.
  // Adding frame/4 shifts the wave by a quarter period, so frames 0 to 3 loop.
  for (int y = 0; y < c.h; ++y) {
    const double phase = 2 * M_PI * (y / static_cast<double>(c.h) + frame / 4.0);
    // The half-width stays between about 0.27 and 0.45 of the canvas width, so the beam never
    // reaches the canvas sides.
    const double width = c.w * (0.36 + 0.06 * std::sin(phase) + 0.03 * std::sin(2 * phase));
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - width, 0, cx + width, 0);
    const Rgb edge = colour;
    const Rgb mid = lighter(colour, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0.0, edge.r, edge.g, edge.b, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.2, edge.r, edge.g, edge.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.38, mid.r, mid.g, mid.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.62, mid.r, mid.g, mid.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.8, edge.r, edge.g, edge.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1.0, edge.r, edge.g, edge.b, 0.0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, cx - width, y, width * 2, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

}  // namespace

// Each lambda copies its colour or frame by value, so every registered painter carries its own
// arguments after the loop has moved on.
void addBulletPictures(PictureBook& book) {
  for (const BulletColour& bullet : kBulletColours) {
    const Rgb colour = bullet.colour;
    // Both sizes use the same `paintRound`, which scales everything from the canvas width.
    for (const char* kind : {"nano", "mini"}) {
      book.add(std::string("graphic\\bullets\\enemy\\") + kind + "\\" + bullet.name + ".png",
               [colour](Canvas& c) { paintRound(c, colour); });
    }
  }
  for (int i = 0; i < 3; ++i) {
    book.add(numbered("graphic\\bullets\\enemy\\knife\\knife_", i, 2, ".png"),
             [i](Canvas& c) { paintKnife(c, i); });
    book.add(numbered("graphic\\bullets\\enemy\\star\\star_", i, 2, ".png"),
             [i](Canvas& c) { paintStar(c, i); });
    book.add(numbered("graphic\\bullets\\enemy\\heart\\heart_pink_", i, 2, ".png"),
             [i](Canvas& c) { paintHeart(c, i); });
  }
  const struct {
    const char* name;
    Rgb petal;
  } roses[] = {{"red", hex(0xe8283e)}, {"blue", hex(0x3a5cf0)}};
  for (const auto& rose : roses) {
    const Rgb petal = rose.petal;
    // Picture 0 is the full bloom, 4 the bud (the rose bullet's radius picks it).
    for (int i = 0; i < 5; ++i) {
      book.add(numbered(std::string("graphic\\bullets\\enemy\\rose\\rose_") + rose.name + "_", i, 2,
                        ".png"),
               [petal, i](Canvas& c) { paintRose(c, petal, 1.0 - i * 0.25); });
    }
    // The mini rose is drawn with bloom 0, the same closed bud as picture 4.
    book.add(std::string("graphic\\bullets\\enemy\\rose\\rose_") + rose.name + "_mini.png",
             [petal](Canvas& c) { paintRose(c, petal, 0.0); });
  }
  book.add("graphic\\bullets\\my\\bullet.png", paintPlayerShot);
  // Four laser frames match the quarter-period phase step in `paintLaser`, so frame 3 leads back
  // into frame 0 without a jump.
  for (int i = 0; i < 4; ++i) {
    book.add(numbered("graphic\\bullets\\my\\laser_n\\laser_n_", i, 2, ".png"),
             [i](Canvas& c) { paintLaser(c, hex(0x3ab8ff), i); });
    book.add(numbered("graphic\\bullets\\my\\laser_h\\laser_h_", i, 2, ".png"),
             [i](Canvas& c) { paintLaser(c, hex(0xff9a2a), i); });
  }
}
