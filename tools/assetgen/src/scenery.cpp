#include "scenery.h"

#include <cmath>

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
  for (double py = y - 24; py < y + h + 24; py += 24) {
    for (double px = x - 12 + (static_cast<int>((py - y) / 24) % 2) * 12; px < x + w + 12;
         px += 24) {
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

void nightWindow(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
  cairo_save(cr);
  roundedRectPath(cr, x, y, w, h, w * 0.5 < h ? w * 0.5 : h * 0.2);
  cairo_clip_preserve(cr);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.04, 0.06, 0.2);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.16, 0.2, 0.42);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  Prng prng(seed);
  for (int i = 0; i < static_cast<int>(w * h / 900); ++i) {
    const double sx = prng.range(x, x + w), sy = prng.range(y, y + h * 0.8);
    glow(cr, sx, sy, prng.range(1.0, 2.6), hex(0xffffff), prng.range(0.5, 1.0));
  }
  const double mx = x + w * 0.68, my = y + h * 0.3, mr = std::min(w, h) * 0.16;
  glow(cr, mx, my, mr * 3, hex(0xfff2c0), 0.35);
  fillCircle(cr, mx, my, mr, hex(0xfff4d0));
  fillCircle(cr, mx + mr * 0.45, my - mr * 0.2, mr * 0.85, hex(0x0c1230));
  cairo_restore(cr);
  // Frame with a cross bar.
  roundedRectPath(cr, x, y, w, h, w * 0.5 < h ? w * 0.5 : h * 0.2);
  setColor(cr, hex(0x5a3a28));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, x + w / 2, y + 4);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h * 0.55);
  cairo_line_to(cr, x + w, y + h * 0.55);
  setColor(cr, hex(0x5a3a28));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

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
  fillShaded(cr, vane, length * 0.6, -length * 0.05, length * 0.4);
  strokeInk(cr, std::max(1.0, length * 0.03));
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, length * 0.95, -length * 0.05);
  setColor(cr, hex(0xb08a40));
  cairo_set_line_width(cr, std::max(0.8, length * 0.025));
  cairo_stroke(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, length * 0.18, -length * 0.03);
  cairo_line_to(cr, length * 0.18, length * 0.03);
  cairo_close_path(cr);
  setColor(cr, hex(0xf2c444));
  cairo_fill_preserve(cr);
  strokeInk(cr, std::max(0.8, length * 0.02));
  cairo_restore(cr);
}

void logo(cairo_t* cr, double cx, double baseline, double size) {
  const double width = displayTextWidth(cr, "Quillmere", size);
  glow(cr, cx, baseline - size * 0.35, width * 0.6, hex(0x4a6aff), 0.35);
  quill(cr, cx - width * 0.52, baseline + size * 0.1, size * 1.6, -0.55, hex(0xf4f8ff));
  drawDisplayText(cr, "Quillmere", cx, baseline, size, hex(0xfff6d0), hex(0xf2b83a), size * 0.06);
}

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
