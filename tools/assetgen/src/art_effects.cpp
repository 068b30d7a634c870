// SPDX-License-Identifier: MIT
// Explosions, the player's death burst and the laser's sparks. Each family
// is one animation sampled at evenly spaced moments, so it plays smoothly.
#include <cmath>

#include "picture_book.h"

namespace {

// A soft ball of fire: `inner` at the centre through `outer` to nothing.
void fireBall(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha) {
  if (alpha <= 0 || r <= 0) return;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.55, outer.r, outer.g, outer.b, alpha * 0.85);
  cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0);
  cairo_set_source(cr, g);
  circlePath(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Enemy explosion, t from 0 (flash) to 1 (last wisp of smoke): a fireball
// that swells and cools, lobes of flame, sparks flying out, smoke at the end.
void paintExplosion(Canvas& c, double t, std::uint32_t seed) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, reach = c.w / 2.0 - 1;
  Prng prng(seed);
  const double heat = std::max(0.0, 1 - t * 1.25);
  // Smoke drifting out, strongest in the middle of the animation.
  for (int i = 0; i < 7; ++i) {
    const double a = prng.range(0, 2 * M_PI);
    const double d = reach * (0.2 + 0.45 * t) * prng.range(0.6, 1.0);
    fireBall(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, reach * (0.22 + 0.25 * t),
             hex(0x5a3a60), hex(0x2a1a3a), 0.75 * std::sin(M_PI * std::min(1.0, t * 1.1)));
  }
  // Lobes of flame around the core.
  for (int i = 0; i < 6; ++i) {
    const double a = 2 * M_PI * (i / 6.0 + prng.range(-0.05, 0.05));
    const double d = reach * (0.15 + 0.35 * std::sqrt(t));
    fireBall(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, reach * (0.3 + 0.15 * t),
             mix(hex(0xffd040), hex(0xc03020), t), mix(hex(0xff7020), hex(0x602040), t), heat);
  }
  fireBall(cr, cx, cy, reach * (0.45 + 0.35 * std::sqrt(t)), mix(hex(0xffffff), hex(0xffa040), t),
           hex(0xff6020), heat);
  // Shock ring.
  circlePath(cr, cx, cy, reach * (0.25 + 0.72 * t));
  setColor(cr, hex(0xfff0c0), std::max(0.0, 0.9 - t));
  cairo_set_line_width(cr, 3 * (1 - t) + 0.5);
  cairo_stroke(cr);
  // Sparks streaking out.
  for (int i = 0; i < 12; ++i) {
    const double a = prng.range(0, 2 * M_PI);
    const double speed = prng.range(0.5, 1.0);
    const double d = reach * (0.15 + 0.8 * t * speed);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + std::cos(a) * d * 0.8, cy + std::sin(a) * d * 0.8);
    cairo_line_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
    setColor(cr, hex(0xfff4b0), std::max(0.0, 1 - t * 1.1));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// Smoke and embers rising.
void paintFireSmoke(Canvas& c, double t) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, reach = c.w / 2.0;
  for (int i = 0; i < 4; ++i) {
    const double rise = reach * (0.1 + 0.5 * t) * (1 + i * 0.3);
    glow(cr, cx + (i - 1.5) * reach * 0.2, cy - rise + reach * 0.2, reach * (0.3 + 0.25 * t),
         mix(hex(0xff8a3a), hex(0x3a2a4a), std::min(1.0, t * 1.5)), 0.8 * (1 - t));
  }
}

// Yurika's fall: rings of her colours burst outward while stars scatter.
void paintDeath(Canvas& c, double t) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, reach = c.w / 2.0 - 2;
  const double fade = 1 - t;
  glow(cr, cx, cy, reach * (0.2 + 0.3 * t), hex(0xffffff), std::max(0.0, 1 - t * 2.5));
  for (int ring = 0; ring < 3; ++ring) {
    const double rt = t * 1.3 - ring * 0.15;
    if (rt <= 0 || rt >= 1) continue;
    circlePath(cr, cx, cy, reach * rt);
    setColor(cr, ring == 1 ? hex(0xffd03c) : hex(0x7ac4ff), (1 - rt) * 0.9);
    cairo_set_line_width(cr, 5 * (1 - rt) + 1);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * M_PI * (i / 12.0 + t * 0.15);
    const double d = reach * (0.1 + 0.8 * t) * (i % 2 ? 0.75 : 1.0);
    starPath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 4, 5 * fade + 1, 1.8 * fade + 0.4,
             t * 0.5);
    setColor(cr, i % 3 == 0 ? hex(0xffe27a) : hex(0xd8f0ff), fade);
    cairo_fill(cr);
  }
}

// The laser's hit spark, on black for additive drawing: rays that turn and
// shrink over the fifteen pictures.
void paintSpark(Canvas& c, double t) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, reach = c.w / 2.0;
  setColor(cr, hex(0x000000));
  cairo_paint(cr);
  const double strength = 1 - t * 0.8;
  glow(cr, cx, cy, reach * (0.9 - 0.3 * t), hex(0x3aa8ff), strength * 0.8);
  for (int i = 0; i < 6; ++i) {
    const double a = 2 * M_PI * (i / 6.0 + t * 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * reach * (0.95 - 0.4 * t),
                  cy + std::sin(a) * reach * (0.95 - 0.4 * t));
    setColor(cr, hex(0xbfe8ff), strength);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
  glow(cr, cx, cy, reach * 0.35, hex(0xffffff), strength);
}

}  // namespace

void addEffectPictures(PictureBook& book) {
  for (int i = 0; i < 8; ++i) {
    book.add(numbered("graphic\\bomb_l\\bomb_l__", i + 1, 1, ".png"),
             [i](Canvas& c) { paintExplosion(c, i / 8.0, 0xB0A1); });
  }
  for (int i = 0; i < 13; ++i) {
    book.add(numbered("graphic\\bomb_m_01\\bomb_m_01__", i + 1, 1, ".png"),
             [i](Canvas& c) { paintExplosion(c, i / 13.0, 0xB0A2); });
  }
  for (int i = 0; i < 6; ++i) {
    book.add(numbered("graphic\\firesmoke_m_01\\fire_m_01__", i + 1, 1, ".png"),
             [i](Canvas& c) { paintFireSmoke(c, i / 6.0); });
  }
  for (int i = 0; i < 46; ++i) {
    book.add(numbered("graphic\\mybomb\\pichun", i + 1, 4, ".png"),
             [i](Canvas& c) { paintDeath(c, i / 46.0); });
  }
  for (int i = 0; i < 15; ++i) {
    book.add(numbered("graphic\\bomb_laser\\", i + 1, 4, ".jpg"),
             [i](Canvas& c) { paintSpark(c, i / 15.0); });
  }
}
