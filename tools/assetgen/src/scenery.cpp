// SPDX-License-Identifier: MIT
#include "scenery.h"

#include <cmath>

// The save, clip and restore keep the gradient's cairo_paint inside the rectangle and leave the
// caller's clip and source as they were.
void wallpaper(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.08, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.04, 0.12);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  // Rows are 24 px apart and run from one row above to one row below the rectangle, so diamonds
  // cut by an edge still show. Every other row is offset by 12: for the row at y - 24, (py - y) /
  // 24 is -1 and -1 % 2 is -1, so it starts at x - 24; the row at y starts at x - 12, and the row
  // at y + 24 starts at x.
  for (double py = y - 24; py < y + h + 24; py += 24) {
    for (double px = x - 12 + (static_cast<int>((py - y) / 24) % 2) * 12; px < x + w + 12;
         px += 24) {
      // Each diamond is 8 wide and 10 tall. All of them build one path that is filled once at the
      // end.
      cairo_move_to(cr, px, py - 5);
      cairo_line_to(cr, px + 4, py);
      cairo_line_to(cr, px, py + 5);
      cairo_line_to(cr, px - 4, py);
      cairo_close_path(cr);
    }
  }
  setColor(cr, hex(0x3a3070), 0.45);
  cairo_fill(cr);
  cairo_restore(cr);
}

void nightWindow(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed,
                 double daylight) {
  cairo_save(cr);
  // The corner radius is half the width whenever that is less than the height, otherwise a fifth
  // of the height.
  roundedRectPath(cr, x, y, w, h, w * 0.5 < h ? w * 0.5 : h * 0.2);
  // clip_preserve keeps the path so the sky fill below uses the same shape that now bounds the
  // stars, moon and morning wash.
  cairo_clip_preserve(cr);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.04, 0.06, 0.2);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.16, 0.2, 0.42);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // A fixed seed gives the same stars on every run.
  Prng prng(seed);
  // One star per 900 square pixels: a 180 x 270 window gets 54. Stars stay in the top 80% of the
  // window.
  for (int i = 0; i < static_cast<int>(w * h / 900); ++i) {
    const double sx = prng.range(x, x + w), sy = prng.range(y, y + h * 0.8);
    glow(cr, sx, sy, prng.range(1.0, 2.6), hex(0xffffff), prng.range(0.5, 1.0));
  }
  // The moon sits right of centre in the upper third, with a radius of 16% of the window's shorter
  // side.
  const double mx = x + w * 0.68, my = y + h * 0.3, mr = std::min(w, h) * 0.16;
  glow(cr, mx, my, mr * 3, hex(0xfff2c0), 0.35);
  fillCircle(cr, mx, my, mr, hex(0xfff4d0));
  // A second disc, offset up and to the right, is painted over the moon's upper right.
  fillCircle(cr, mx + mr * 0.45, my - mr * 0.2, mr * 0.85, hex(0x0c1230));
  // The morning gradient is opaque, so cairo_paint_with_alpha at `daylight` blends it over stars
  // and moon in proportion; at 1 it covers them fully, and at 0 the block is skipped.
  if (daylight > 0) {
    cairo_pattern_t* morning = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(morning, 0, 0.42, 0.5, 0.82);
    cairo_pattern_add_color_stop_rgb(morning, 0.6, 0.82, 0.78, 0.86);
    cairo_pattern_add_color_stop_rgb(morning, 1, 1, 0.8, 0.56);
    cairo_set_source(cr, morning);
    cairo_paint_with_alpha(cr, daylight);
    cairo_pattern_destroy(morning);
    // The sun's glow is centred on the window's bottom edge, so only its upper half shows inside
    // the clip.
    glow(cr, x + w * 0.35, y + h, w * 0.8, hex(0xfff2c0), 0.8 * daylight);
  }
  // The clip is dropped before the frame because a stroke is centred on its path, and the clip
  // would cut away the outer half of the frame.
  cairo_restore(cr);
  // Frame with a cross bar.
  roundedRectPath(cr, x, y, w, h, w * 0.5 < h ? w * 0.5 : h * 0.2);
  setColor(cr, hex(0x5a3a28));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // The vertical bar starts 4 px below the top edge; the horizontal bar sits at 55% of the height.
  cairo_move_to(cr, x + w / 2, y + 4);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h * 0.55);
  cairo_line_to(cr, x + w, y + h * 0.55);
  setColor(cr, hex(0x5a3a28));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// After the translate and rotate, everything is drawn in local coordinates with the nib at the
// origin; the vane runs from 0.18 * length to the tip at length.
void quill(cairo_t* cr, double x, double y, double length, double angle, Rgb vane) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // Drawn along +x from the nib at the origin.
  cairo_new_path(cr);
  cairo_move_to(cr, length * 0.18, 0);
  cairo_curve_to(cr, length * 0.4, -length * 0.2, length * 0.8, -length * 0.16, length,
                 -length * 0.05);
  cairo_curve_to(cr, length * 0.8, length * 0.02, length * 0.45, length * 0.12, length * 0.18, 0);
  cairo_close_path(cr);
  // fillShaded keeps the path, so strokeInk outlines the same vane and then clears it.
  fillShaded(cr, vane, length * 0.6, -length * 0.05, length * 0.4);
  // The lower limits keep small quills readable: at length 20 the outline would be 0.6 but is
  // drawn at 1.0.
  strokeInk(cr, std::max(1.0, length * 0.03));
  // The shaft runs from the nib through the vane to 0.95 * length, and it is drawn over the vane.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, length * 0.95, -length * 0.05);
  setColor(cr, hex(0xb08a40));
  cairo_set_line_width(cr, std::max(0.8, length * 0.025));
  cairo_stroke(cr);
  // The nib triangle covers 0 to 0.18 * length. fill_preserve keeps its path so strokeInk can
  // outline it.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, length * 0.18, -length * 0.03);
  cairo_line_to(cr, length * 0.18, length * 0.03);
  cairo_close_path(cr);
  setColor(cr, hex(0xf2c444));
  cairo_fill_preserve(cr);
  strokeInk(cr, std::max(0.8, length * 0.02));
  // The restore undoes the translate and rotate for the caller.
  cairo_restore(cr);
}

// The lettering's width is measured first because the glow and the quill are placed from it. The
// quill starts just left of the text's left edge (cx - width / 2) and is drawn before the text, so
// the letters lie over it. Its negative angle turns it up and to the right.
void logo(cairo_t* cr, double cx, double baseline, double size) {
  const double width = displayTextWidth(cr, "Quillmere", size);
  glow(cr, cx, baseline - size * 0.35, width * 0.6, hex(0x4a6aff), 0.35);
  quill(cr, cx - width * 0.52, baseline + size * 0.1, size * 1.6, -0.55, hex(0xf4f8ff));
  drawDisplayText(cr, "Quillmere", cx, baseline, size, hex(0xfff6d0), hex(0xf2b83a), size * 0.06);
}

// The gradient runs from `from` - 40 to the bottom and is transparent at its start; it reaches
// `alpha` after a quarter of that span. With h 480 and from 360, the span is 160 px, so full
// strength starts at y 400 and holds to the bottom.
void lowerBand(cairo_t* cr, double w, double h, double from, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, from - 40, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.03, 0.02, 0.08, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.25, 0.03, 0.02, 0.08, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.02, 0.08, alpha);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, from - 40, w, h - from + 40);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The cord hangs from the top edge (y 0) down to the shade's top edge. The glow is drawn before
// the shade so the shade covers its centre. The shade is a trapezoid 20 units wide at the top and
// 52 at the bottom; its colour moves towards the second colour by 0.4 * lamp, while its outline
// width stays 2 at any unit.
void hangingLamp(cairo_t* cr, double x, double y, double unit, double lamp) {
  cairo_move_to(cr, x, 0);
  cairo_line_to(cr, x, y - 18 * unit);
  setColor(cr, hex(0x2a1a20));
  cairo_set_line_width(cr, 2 * unit);
  cairo_stroke(cr);
  glow(cr, x, y + 6 * unit, 40 * unit, hex(0xffe0a0), 0.8 * lamp);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 10 * unit, y - 18 * unit);
  cairo_line_to(cr, x + 10 * unit, y - 18 * unit);
  cairo_line_to(cr, x + 26 * unit, y + 4 * unit);
  cairo_line_to(cr, x - 26 * unit, y + 4 * unit);
  cairo_close_path(cr);
  shadedShape(cr, mix(hex(0x8a3a4a), hex(0xf2b060), 0.4 * lamp), x, y - 8 * unit, 28 * unit, 2);
}

// The toy room at night: a tall window, shelves of toys, a lamp's glow.
void toyRoomAtNight(cairo_t* cr, double w, double h, double lamp) {
  // Layers are drawn back to front, so each later piece covers the earlier ones. The window keeps
  // its default daylight of 0 and a fixed seed, so its stars are the same in every picture that
  // uses this room.
  wallpaper(cr, 0, 0, w, h);
  nightWindow(cr, w * 0.08, h * 0.06, w * 0.34, h * 0.52, 0x7171E);
  glow(cr, w * 0.86, h * 0.2, w * 0.45, hex(0xffb060), 0.35 * lamp);
  // The unit is the height over 480, so a 480-tall picture draws the lamp at its base size.
  hangingLamp(cr, w * 0.9, h * 0.16, h / 480, lamp);
  // Floor.
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, h * 0.72, 0, h);
  cairo_pattern_add_color_stop_rgb(floor, 0, 0.2, 0.12, 0.09);
  cairo_pattern_add_color_stop_rgb(floor, 1, 0.08, 0.05, 0.05);
  cairo_set_source(cr, floor);
  cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
  cairo_fill(cr);
  cairo_pattern_destroy(floor);
  // A shelf of toys high on the right wall, clear of the menu.
  const double s = h / 480;
  const double shelfLeft = w * 0.75, shelf = h * 0.56;
  cairo_rectangle(cr, shelfLeft, shelf, w - shelfLeft, 9 * s);
  setColor(cr, hex(0x6a4430));
  cairo_fill(cr);
  const double bearX = shelfLeft + 28 * s;
  // The bear's ears are drawn after its body so they overlap it, and its eyes come last so nothing
  // covers them.
  ellipsePath(cr, bearX, shelf - 22 * s, 18 * s, 20 * s);
  shadedShape(cr, hex(0xa86a3e), bearX, shelf - 22 * s, 20 * s, 2);
  for (double side : {-1.0, 1.0}) {
    circlePath(cr, bearX + side * 14 * s, shelf - 40 * s, 7 * s);
    shadedShape(cr, hex(0xa86a3e), bearX + side * 14 * s, shelf - 40 * s, 7 * s, 2);
  }
  for (double side : {-1.0, 1.0})
    fillCircle(cr, bearX + side * 6 * s, shelf - 26 * s, 2.2 * s, kInk);
  const double boxX = shelfLeft + 62 * s;
  roundedRectPath(cr, boxX, shelf - 40 * s, 40 * s, 40 * s, 4);
  shadedShape(cr, hex(0x3a6ad8), boxX + 20 * s, shelf - 20 * s, 24 * s, 2);
  // The star on the box is filled without an outline.
  starPath(cr, boxX + 20 * s, shelf - 20 * s, 5, 12 * s, 5 * s, 0);
  setColor(cr, hex(0xffd84a));
  cairo_fill(cr);
  roundedRectPath(cr, shelfLeft + 112 * s, shelf - 30 * s, 24 * s, 30 * s, 4);
  shadedShape(cr, hex(0x4a7ee6), shelfLeft + 124 * s, shelf - 15 * s, 16 * s, 2);
}

// The radial gradient is transparent inside 0.35 of the height from the centre and reaches `alpha`
// at 0.7 of the width. A gradient's default extend (pad) keeps full strength beyond that, out to
// the corners.
void vignette(cairo_t* cr, double w, double h, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.7);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.01, 0.05, alpha);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}
