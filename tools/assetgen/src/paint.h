// SPDX-License-Identifier: MIT
// The drawing kit every picture is made with: colours, a fixed-seed random
// generator, soft shaded shapes with dark outlines, and text in IPA Gothic.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// 0xRRGGBB
constexpr Rgb hex(std::uint32_t value) {
  return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double amount);  // towards white
Rgb darker(Rgb c, double amount);   // towards black

// The outline colour of the whole game: a deep night blue, never pure black.
inline constexpr Rgb kInk = hex(0x140f24);

// What a painter draws on: a cleared, transparent surface of the size the
// manifest declares.
struct Canvas {
  cairo_t* cr;
  int w;
  int h;
};

// A small generator of our own (xorshift32) so pictures never depend on the
// library's rand().
class Prng {
 public:
  explicit Prng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t next();
  double uniform();                       // [0, 1)
  double range(double low, double high);  // [low, high)

 private:
  std::uint32_t state_;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (the current path is replaced).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double turn);
// A heart whose point is at the bottom, centred at (cx, cy), `size` across.
void heartPath(cairo_t* cr, double cx, double cy, double size);

// Fills the current path with simple shading: light from the upper left,
// centred on (cx, cy) with reach r. Keeps the path.
void fillShaded(cairo_t* cr, Rgb base, double cx, double cy, double r);
// Strokes the current path with the game's dark outline and clears it.
void strokeInk(cairo_t* cr, double width, double alpha = 1.0);
// fillShaded then strokeInk.
void shadedShape(cairo_t* cr, Rgb base, double cx, double cy, double r, double outline);

// Paints `paint` onto the canvas with a light rim around its solid parts:
// full strength out to `solid` pixels from the figure's edge, fading to
// nothing at `reach`. Soft parts (alpha under one half, such as a glow) cast
// no rim. Keeps a sprite visible over bullets of any colour: the figure's
// own dark outline parts it from light bullets, the rim from dark ones.
void withHalo(Canvas& c, Rgb colour, double solid, double reach,
              const std::function<void(cairo_t*)>& paint);

// A soft round glow (radial gradient to transparent).
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

enum class Align { Left, Centre, Right };

// Text in IPA Gothic. (x, y) is the baseline point given by `align`.
// `outline` > 0 draws a dark rim of that width under the fill.
void drawText(cairo_t* cr, const std::string& utf8, double x, double y, double size, Rgb fill,
              Align align = Align::Left, double outline = 0, Rgb outlineColour = kInk,
              double alpha = 1.0);
// Text filled with a vertical gradient from `top` to `bottom`. `embolden`
// > 0 thickens the strokes by that width, in the fill's colours.
void drawTextGradient(cairo_t* cr, const std::string& utf8, double x, double y, double size,
                      Rgb top, Rgb bottom, Align align, double outline, double embolden = 0);
double textWidth(cairo_t* cr, const std::string& utf8, double size);
void useGameFont(cairo_t* cr, double size);

// A full circle as the current path.
void circlePath(cairo_t* cr, double cx, double cy, double r);
// A filled circle of one colour.
void fillCircle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
// Strokes the current path as a coloured line with a dark rim (handles,
// arms, ribbons), then clears it.
void strokeRimmed(cairo_t* cr, Rgb colour, double width);

// Display lettering: each letter placed by its own ink width, so the fixed
// pitch of the font does not leave gaps ("Quillmere" stays one word). Centred
// on cx, gradient fill from `top` to `bottom`, dark rim `outline` wide.
void drawDisplayText(cairo_t* cr, const std::string& ascii, double cx, double baseline, double size,
                     Rgb top, Rgb bottom, double outline, double tracking = 0.04);
double displayTextWidth(cairo_t* cr, const std::string& ascii, double size, double tracking = 0.04);
