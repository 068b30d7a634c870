// Explosions, the player's death burst and the laser's sparks. Each family
// is one animation sampled at evenly spaced moments, so it plays smoothly.
#include <cmath>

#include "picture_book.h"

namespace {

// Enemy explosion, t from 0 (flash) to 1 (last wisp of smoke).
void paintExplosion(Canvas& c, double t, std::uint32_t seed) {
  cairo_t* cr = c.cr;
  const double cx = c.w / 2.0, cy = c.h / 2.0, reach = c.w / 2.0;
  Prng prng(seed);
  // Smoke puffs drifting out.
  for (int i = 0; i < 7; ++i) {
    const double a = prng.range(0, 2 * M_PI);
    const double d = reach * (0.15 + 0.45 * t) * prng.range(0.6, 1.0);
    const double r = reach * (0.18 + 0.25 * t);
    const double fade = std::max(0.0, 1 - t) * 0.7;
    glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r, mix(hex(0x6a3a5a), hex(0x2a1a3a), t),
         fade);
  }
  // Fireball.
  const double fire = std::max(0.0, 1 - t * 1.4);
  glow(cr, cx, cy, reach * (0.35 + 0.5 * t), hex(0xff7a2a), fire);
  glow(cr, cx, cy, reach * (0.25 + 0.3 * t), hex(0xffd060), fire);
  glow(cr, cx, cy, reach * 0.2 * (1 - t), hex(0xffffff), fire);
  // Shock ring.
  circlePath(cr, cx, cy, reach * (0.2 + 0.75 * t));
  setColor(cr, hex(0xfff0c0), std::max(0.0, 0.9 - t));
  cairo_set_line_width(cr, 3 * (1 - t) + 0.5);
  cairo_stroke(cr);
  // Sparks.
  for (int i = 0; i < 10; ++i) {
    const double a = prng.range(0, 2 * M_PI);
    const double speed = prng.range(0.5, 1.0);
    const double d = reach * (0.1 + 0.85 * t * speed);
    fillCircle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 1.6 * (1 - t) + 0.4, hex(0xfff4b0),
               std::max(0.0, 1 - t));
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
             [i](Canvas& c) { paintExplosion(c, i / 8.0 + 0.06, 0xB0A1); });
  }
  for (int i = 0; i < 13; ++i) {
    book.add(numbered("graphic\\bomb_m_01\\bomb_m_01__", i + 1, 1, ".png"),
             [i](Canvas& c) { paintExplosion(c, i / 13.0 + 0.04, 0xB0A2); });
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
