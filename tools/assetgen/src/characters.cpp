// SPDX-License-Identifier: MIT
#include "characters.h"

#include <cmath>
#include <utility>

namespace {

// Skin tone shared by the neck, face, bare shoulders, hands and the small figures' heads and
// limbs.
const Rgb kSkin = hex(0xffe4d2);

// One Look per Character, picked by lookOf through the enum's underlying value, so the rows must
// stay in enum order (Yurika, Chill, Rose); each row lists hair, eyes, dress, trim and accent in
// the struct's field order.
const Look kLooks[] = {
    {hex(0x34428a), hex(0x3c86f0), hex(0x5aa6f2), hex(0xffffff), hex(0xffd03c)},
    {hex(0xbfe6f4), hex(0x1fb0aa), hex(0x2a9a9c), hex(0xeafcff), hex(0x8ad8ff)},
    {hex(0xa81e40), hex(0xe0a028), hex(0x44182e), hex(0xc8243e), hex(0xf2c444)},
};

// Fills the current path with a vertical gradient: 30% lighter than `hair` at y `top`, `hair`
// itself halfway, 25% darker at y `bottom`; cairo's linear gradients pad by default, so path parts
// outside top..bottom take the end colours.
void hairFill(cairo_t* cr, Rgb hair, double top, double bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  const Rgb hi = lighter(hair, 0.3), lo = darker(hair, 0.25);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, hair.r, hair.g, hair.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  // fill_preserve keeps the path so each caller can outline it with strokeInk straight after; the
  // pattern can be released here because cairo_set_source takes its own reference.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// Hair mass that sits behind the head and shoulders, so drawBust paints it first; the final else
// branch is Rose's.
void backHair(cairo_t* cr, Character who, const Look& look) {
  cairo_new_path(cr);
  if (who == Character::Yurika) {
    cairo_move_to(cr, 44, 110);
    // Yurika's outline stops at y 206, around the shoulders; Chill's stops at 180 and Rose's runs
    // to the bottom edge at 309.
    cairo_curve_to(cr, 34, 150, 40, 190, 52, 206);
    cairo_line_to(cr, 152, 206);
    cairo_curve_to(cr, 164, 190, 170, 150, 160, 110);
    cairo_curve_to(cr, 160, 40, 44, 40, 44, 110);
  } else if (who == Character::Chill) {
    cairo_move_to(cr, 46, 112);
    cairo_curve_to(cr, 40, 140, 44, 168, 56, 180);
    cairo_line_to(cr, 148, 180);
    cairo_curve_to(cr, 160, 168, 164, 140, 158, 112);
    cairo_curve_to(cr, 158, 42, 46, 42, 46, 112);
    // Two short tails, like icicles.
    cairo_move_to(cr, 50, 96);
    // Each tail is its own closed subpath, filled and outlined in the same pass as the main
    // outline.
    cairo_curve_to(cr, 20, 120, 14, 160, 24, 196);
    cairo_curve_to(cr, 34, 170, 44, 150, 60, 128);
    cairo_close_path(cr);
    cairo_move_to(cr, 154, 96);
    cairo_curve_to(cr, 184, 120, 190, 160, 180, 196);
    cairo_curve_to(cr, 170, 170, 160, 150, 144, 128);
    cairo_close_path(cr);
  } else {
    cairo_move_to(cr, 42, 108);
    cairo_curve_to(cr, 20, 170, 30, 230, 14, 300);
    cairo_curve_to(cr, 40, 290, 50, 296, 70, 309);
    cairo_line_to(cr, 134, 309);
    cairo_curve_to(cr, 154, 296, 164, 290, 190, 300);
    cairo_curve_to(cr, 174, 230, 184, 170, 162, 108);
    cairo_curve_to(cr, 162, 36, 42, 36, 42, 108);
  }
  // Closes the one outline for Yurika and Rose; for Chill the last subpath, the right tail, is
  // already closed.
  cairo_close_path(cr);
  // The back hair uses a colour 12% darker than look.hair, unlike the bangs, which use look.hair
  // itself; the gradient spans y 40 to 300 so it covers Rose's outline, the tallest.
  hairFill(cr, darker(look.hair, 0.12), 40, 300);
  strokeInk(cr, 3);
}

// Paints back to front: neck, then the dress shared by all three, then a per-character collar or
// neckline over it.
void body(cairo_t* cr, Character who, const Look& look) {
  // Neck.
  roundedRectPath(cr, 89, 160, 26, 44, 8);
  fillShaded(cr, darker(kSkin, 0.08), 102, 180, 20);
  strokeInk(cr, 2.5);
  // Dress.
  cairo_new_path(cr);
  // Same dress outline for every character: hem corners at x 22 and 182 on the bottom edge,
  // shoulders at y 200, and a shallow dip between them at the neck.
  cairo_move_to(cr, 22, 309);
  cairo_curve_to(cr, 26, 250, 40, 212, 72, 200);
  cairo_curve_to(cr, 90, 210, 114, 210, 132, 200);
  cairo_curve_to(cr, 164, 212, 178, 250, 182, 309);
  cairo_close_path(cr);
  shadedShape(cr, look.dress, 102, 240, 90, 3);
  if (who == Character::Yurika) {
    // Sailor collar and a yellow tie.
    cairo_new_path(cr);
    cairo_move_to(cr, 68, 200);
    cairo_line_to(cr, 102, 262);
    cairo_line_to(cr, 136, 200);
    cairo_curve_to(cr, 150, 210, 156, 224, 154, 236);
    cairo_line_to(cr, 102, 280);
    cairo_line_to(cr, 50, 236);
    cairo_curve_to(cr, 48, 224, 54, 210, 68, 200);
    cairo_close_path(cr);
    shadedShape(cr, look.trim, 102, 230, 60, 2.5);
    // A stripe stroked in the dress colour, inset from the collar's lower edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 58, 232);
    cairo_line_to(cr, 102, 270);
    cairo_line_to(cr, 146, 232);
    setColor(cr, look.dress);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The tie comes after the collar so it covers the collar's point at (102, 262).
    cairo_new_path(cr);
    cairo_move_to(cr, 92, 262);
    cairo_line_to(cr, 112, 262);
    cairo_line_to(cr, 106, 300);
    cairo_line_to(cr, 98, 300);
    cairo_close_path(cr);
    shadedShape(cr, look.accent, 102, 275, 20, 2);
  } else if (who == Character::Chill) {
    // A fur-trimmed cape collar with a snowflake clasp.
    cairo_new_path(cr);
    // The cape collar is a lens between two curves from x 44 to 160; the clasp sits at its lower
    // middle.
    cairo_move_to(cr, 44, 226);
    cairo_curve_to(cr, 60, 196, 144, 196, 160, 226);
    cairo_curve_to(cr, 140, 240, 64, 240, 44, 226);
    cairo_close_path(cr);
    shadedShape(cr, look.trim, 102, 220, 60, 2.5);
    starPath(cr, 102, 240, 6, 12, 4, 0);
    shadedShape(cr, look.accent, 102, 240, 12, 2);
  } else {
    // Off-shoulder gown: bare shoulders above a sweetheart neckline trimmed
    // with gold, and a rose brooch.
    ellipsePath(cr, 102, 214, 58, 20);
    shadedShape(cr, kSkin, 102, 206, 50, 2.5);
    // Appends the neckline's two curves to the current path without clearing it, so each use has
    // to be preceded by cairo_new_path.
    auto neckline = [cr] {
      cairo_move_to(cr, 36, 246);
      cairo_curve_to(cr, 56, 224, 84, 218, 102, 234);
      cairo_curve_to(cr, 120, 218, 148, 224, 168, 246);
    };
    cairo_new_path(cr);
    neckline();
    cairo_line_to(cr, 182, 309);
    cairo_line_to(cr, 22, 309);
    cairo_close_path(cr);
    shadedShape(cr, look.dress, 102, 260, 90, 2.5);
    // The gold line is stroked over the seam between bodice and shoulders, so it has to come after
    // both fills.
    cairo_new_path(cr);
    neckline();
    setColor(cr, look.accent);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Three circles of radius 13, 9 and 5, each drawn over the last and filled 0%, 15% and 30%
    // lighter than the trim; fillShaded gets radius 13 every time rather than each circle's own.
    for (int i = 0; i < 3; ++i) {
      circlePath(cr, 102, 250, 13 - i * 4);
      fillShaded(cr, lighter(look.trim, i * 0.15), 102, 250, 13);
      strokeInk(cr, 1.5);
    }
  }
}

void facePath(cairo_t* cr) {
  // Face outline: a round top from (48, 112) to (156, 112), then two curves tapering to the chin
  // at (102, 178); the path is left for the caller to fill and stroke.
  cairo_new_path(cr);
  cairo_move_to(cr, 48, 112);
  cairo_curve_to(cr, 48, 54, 156, 54, 156, 112);
  cairo_curve_to(cr, 156, 146, 130, 172, 102, 178);
  cairo_curve_to(cr, 74, 172, 48, 146, 48, 112);
  cairo_close_path(cr);
}

// Layers a white, then an iris gradient, a pupil, two highlights and a lash line; each cairo_fill
// consumes its path, so every layer starts from an empty path.
void openEye(cairo_t* cr, double x, double y, double height, double irisScale, Rgb colour) {
  ellipsePath(cr, x, y, 11, height);
  setColor(cr, hex(0xffffff));
  cairo_fill(cr);
  // The iris is lowered by 1; irisScale shrinks it, so Surprised (0.75) shows more white round the
  // iris.
  ellipsePath(cr, x, y + 1, 8.5 * irisScale, height * 0.85 * irisScale);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - height, 0, y + height);
  // Dark at the top of the eye (y − height), light at the bottom (y + height).
  const Rgb top = darker(colour, 0.45), bottom = lighter(colour, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  ellipsePath(cr, x, y + 1, 3.6 * irisScale, 5 * irisScale);
  setColor(cr, kInk);
  cairo_fill(cr);
  circlePath(cr, x - 3, y - 4, 2.8);
  // new_sub_path stops the arc from being joined by a line to the first highlight, so both dots
  // are filled by the one cairo_fill.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 3.2, y + 5, 1.4, 0, 2 * M_PI);
  setColor(cr, hex(0xffffff));
  cairo_fill(cr);
  // Upper lash line.
  cairo_new_path(cr);
  // With y pointing down, angles from 1.12π to 1.9π run above the centre; lowering the centre by
  // 0.35 × height and using radius 12.5, against the eye's half-width of 11, lets the arc hug the
  // top of the eye.
  cairo_arc(cr, x, y + height * 0.35, 12.5, M_PI * 1.12, M_PI * 1.9);
  strokeInk(cr, 3.2);
}

// Skin, blush, eyes, brows and mouth in that order; drawBust adds the bangs afterwards, over the
// forehead.
void face(cairo_t* cr, const Look& look, Expression expression) {
  facePath(cr);
  fillShaded(cr, kSkin, 102, 112, 70);
  strokeInk(cr, 3);
  const double eyeY = 128;
  // A huff turns her face aside: the features slide towards screen left.
  const double turn = expression == Expression::Huffy ? -10 : 0;
  // Brows and blush follow eyeX, so for Huffy they move by `turn` too; mouthX equals 102 for every
  // expression but Huffy.
  const double eyeX[2] = {80 + turn, 124 + turn};
  const double mouthX = 102 + turn;
  // Blush.
  const double blush = expression == Expression::Huffy   ? 0.6
                       : expression == Expression::Smile ? 0.45
                                                         : 0.22;
  for (double x : eyeX) {
    // Each blush sits 6 outward of its eye; with Huffy's eyes at 70 and 114, the left gets x 64
    // and the right 120.
    ellipsePath(cr, x + (x < 102 ? -6 : 6), 146, 10, 5);
    setColor(cr, hex(0xff8aa0), blush);
    cairo_fill(cr);
  }
  for (double x : eyeX) {
    switch (expression) {
      case Expression::Calm:
        openEye(cr, x, eyeY, 13, 1.0, look.eyes);
        break;
      case Expression::Smile:
        cairo_new_path(cr);
        cairo_arc(cr, x, eyeY + 6, 10, M_PI * 1.15, M_PI * 1.85);
        strokeInk(cr, 3.4);
        break;
      case Expression::Surprised:
        openEye(cr, x, eyeY - 2, 15, 0.75, look.eyes);
        break;
      case Expression::Serious:
        openEye(cr, x, eyeY + 1, 11, 1.0, look.eyes);
        break;
      case Expression::Asleep:
      case Expression::Huffy:
        // Lids shut, curving down; a huff flicks a lash up at the outer end.
        cairo_new_path(cr);
        // Angles from 0.15π to 0.85π lie below the raised centre, so the closed lid bows downward.
        cairo_arc(cr, x, eyeY - 4, 11, M_PI * 0.15, M_PI * 0.85);
        strokeInk(cr, 3.4);
        if (expression == Expression::Huffy) {
          // `out` is the side away from the mouth: for Huffy the eye at 70 gets −1 and its flick
          // runs from (60, 129) to (52, 123).
          const double out = x < mouthX ? -1 : 1;
          cairo_move_to(cr, x + out * 10, eyeY + 1);
          cairo_line_to(cr, x + out * 18, eyeY - 5);
          strokeInk(cr, 2.8);
        }
        break;
      case Expression::Yawning: {
        // Squeezed shut: > <.
        const double in = x < 102 ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, x - in * 9, eyeY - 7);
        cairo_line_to(cr, x + in * 8, eyeY);
        cairo_line_to(cr, x - in * 9, eyeY + 7);
        strokeInk(cr, 3.4);
        break;
      }
    }
  }
  // Brows.
  for (int side = 0; side < 2; ++side) {
    // Each brow runs from an outer end 10 out from its eye to an inner end 8 in; y grows downward,
    // so the default pair (inner 106, outer 104) slopes down towards the nose, Serious (110/102)
    // more steeply, and Surprised raises both ends to 98.
    const double x = eyeX[side];
    const double dir = side == 0 ? -1 : 1;
    double inner = 106, outer = 104;
    if (expression == Expression::Surprised) inner = outer = 98;
    if (expression == Expression::Serious) inner = 110, outer = 102;
    if (expression == Expression::Yawning) inner = outer = 100;
    if (expression == Expression::Huffy) inner = 102, outer = 96;
    cairo_new_path(cr);
    cairo_move_to(cr, x + dir * 10, outer);
    cairo_line_to(cr, x - dir * 8, inner);
    setColor(cr, darker(look.hair, 0.35));
    cairo_set_line_width(cr, 2.6);
    // The round cap stays set for the later strokes in face and bangs; drawBust's save/restore
    // ends it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Mouth.
  cairo_new_path(cr);
  // Calm, Smile, Surprised and Serious place the mouth at the fixed x 102; the others use mouthX.
  switch (expression) {
    case Expression::Calm:
      cairo_arc(cr, 102, 150, 6, M_PI * 0.2, M_PI * 0.8);
      strokeInk(cr, 2.4);
      break;
    case Expression::Smile:
      cairo_move_to(cr, 92, 152);
      cairo_curve_to(cr, 94, 164, 110, 164, 112, 152);
      // Closing the path adds the straight top edge, giving a filled open smile.
      cairo_close_path(cr);
      setColor(cr, hex(0xd0485a));
      cairo_fill_preserve(cr);
      strokeInk(cr, 2.2);
      break;
    case Expression::Surprised:
      ellipsePath(cr, 102, 157, 4.5, 6);
      setColor(cr, hex(0xb83a4e));
      cairo_fill_preserve(cr);
      strokeInk(cr, 2.2);
      break;
    case Expression::Serious:
      cairo_move_to(cr, 95, 156);
      cairo_curve_to(cr, 99, 153, 105, 153, 109, 156);
      strokeInk(cr, 2.4);
      break;
    case Expression::Asleep:
      cairo_arc(cr, mouthX, 152, 4, M_PI * 0.2, M_PI * 0.8);
      strokeInk(cr, 2.2);
      break;
    case Expression::Yawning:
      ellipsePath(cr, mouthX, 157, 9, 12);
      setColor(cr, hex(0x8a2a3a));
      cairo_fill_preserve(cr);
      strokeInk(cr, 2.4);
      // The lighter tongue ellipse sits in the lower part of the open mouth and gets no outline.
      ellipsePath(cr, mouthX, 164, 5, 3.5);
      setColor(cr, hex(0xe07080));
      cairo_fill(cr);
      break;
    case Expression::Huffy:
      // Pleased despite herself: a smile pulled up at one corner.
      cairo_move_to(cr, mouthX - 7, 153);
      cairo_curve_to(cr, mouthX - 3, 157, mouthX + 3, 156, mouthX + 7, 150);
      strokeInk(cr, 2.4);
      break;
  }
}

// Drawn after the face so the hair covers the forehead and the sides of the face.
void bangs(cairo_t* cr, Character who, const Look& look) {
  // Side locks framing the face.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    // The two locks mirror about x 102; for side −1 the lock starts at x 62 and its tip reaches
    // (52, 184).
    cairo_move_to(cr, 102 + side * 40, 80);
    cairo_curve_to(cr, 102 + side * 58, 100, 102 + side * 58, 150, 102 + side * 50, 184);
    cairo_curve_to(cr, 102 + side * 46, 160, 102 + side * 42, 130, 102 + side * 34, 100);
    cairo_close_path(cr);
    hairFill(cr, look.hair, 80, 184);
    strokeInk(cr, 2.5);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 44, 124);
  // The fringe runs from the left temple (44, 124) over the crown to (160, 124); the tips then
  // walk back right to left, and close_path returns to the start.
  cairo_curve_to(cr, 36, 40, 168, 40, 160, 124);
  // Strand tips from right to left.
  const double tips[][2] = {{150, 100}, {140, 84}, {130, 106}, {116, 82}, {104, 104},
                            {92, 80},   {80, 106}, {68, 84},   {58, 100}, {50, 86}};
  double x = 160;
  for (const auto& tip : tips) {
    // Two curves per tip: down from the previous tip (first from x 160) to the tip, then back up
    // to y 74, 6 left of it. For the first tip (150, 100) this goes from (160, 124) to (150, 100),
    // then up to (144, 74).
    cairo_curve_to(cr, x - 2, 96, tip[0] + 4, tip[1] - 6, tip[0], tip[1]);
    x = tip[0];
    cairo_curve_to(cr, tip[0] - 3, tip[1] - 10, tip[0] - 6, 76, tip[0] - 6, 74);
  }
  cairo_close_path(cr);
  hairFill(cr, look.hair, 40, 120);
  strokeInk(cr, 3);
  // Shine.
  cairo_new_path(cr);
  // Angles 1.3π to 1.55π on a radius-58 circle round (102, 120) give a short arc on the upper left
  // of the hair, stroked in translucent white.
  cairo_arc(cr, 102, 120, 58, M_PI * 1.3, M_PI * 1.55);
  setColor(cr, hex(0xffffff), 0.45);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Ornaments.
  if (who == Character::Yurika) {
    // A white quill tucked behind a yellow bow.
    cairo_new_path(cr);
    // The quill comes first so the bow drawn after it covers its base at (150, 72).
    cairo_move_to(cr, 150, 72);
    cairo_curve_to(cr, 170, 40, 186, 24, 194, 14);
    cairo_curve_to(cr, 184, 40, 172, 60, 150, 72);
    shadedShape(cr, hex(0xf4f8ff), 170, 40, 30, 2);
    // Two loops mirrored about x 146, then a knot of radius 5 over their meeting point.
    for (double side : {-1.0, 1.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 146, 68);
      cairo_line_to(cr, 146 + side * 18, 56);
      cairo_line_to(cr, 146 + side * 16, 80);
      cairo_close_path(cr);
      shadedShape(cr, look.accent, 146 + side * 10, 68, 14, 2.2);
    }
    circlePath(cr, 146, 68, 5);
    shadedShape(cr, look.accent, 146, 68, 5, 2);
  } else if (who == Character::Chill) {
    starPath(cr, 62, 72, 6, 13, 5, 0);
    shadedShape(cr, look.accent, 62, 72, 13, 2);
    // The white dot marks the snowflake's centre.
    fillCircle(cr, 62, 72, 3.5, hex(0xffffff));
  } else {
    // A small gold tiara and a rose over the ear.
    cairo_new_path(cr);
    // A zigzag of three points peaking at (102, 38), closed along its base at y 62.
    cairo_move_to(cr, 76, 62);
    cairo_line_to(cr, 84, 46);
    cairo_line_to(cr, 93, 58);
    cairo_line_to(cr, 102, 38);
    cairo_line_to(cr, 111, 58);
    cairo_line_to(cr, 120, 46);
    cairo_line_to(cr, 128, 62);
    cairo_close_path(cr);
    shadedShape(cr, look.accent, 102, 52, 26, 2);
    for (int i = 0; i < 3; ++i) {
      // A rose of three circles, radius 16, 11 and 6, each 18% lighter than the one under it.
      circlePath(cr, 152, 84, 16 - i * 5);
      fillShaded(cr, lighter(look.trim, i * 0.18), 152, 84, 16);
      strokeInk(cr, 2);
    }
  }
}

// Where a figure's hand is, her shoulder at (side * 6, -2); side -1 is
// screen left.
std::pair<double, double> figureHand(Arms arms, double side, int frame) {
  // Down, and Waving's left hand, fall through to the resting pose (side × 12, 8 − frame), so the
  // hanging hands bob from y 8 at frame 0 to y 6 at frame 2; only the waving right hand rises, to
  // (18, −17).
  switch (arms) {
    case Arms::Down:
      break;
    case Arms::Waving:
      if (side > 0) return {18, -17};
      break;
    case Arms::Holding:
      return {side * 4, 6};
    case Arms::Stretching:
      return {side * 17, -25};
  }
  return {side * 12, 8 - frame};
}

// A figure's eyes and mouth, turned `aside` units towards screen right.
void figureFace(cairo_t* cr, const Look& look, Expression face, double aside) {
  // Blush only for Smile, Asleep, Yawning and Huffy, and heavier (0.7) for Huffy.
  if (face != Expression::Calm && face != Expression::Serious && face != Expression::Surprised) {
    for (double side : {-1.0, 1.0}) {
      ellipsePath(cr, side * 7 + aside, -10.5, 2.6, 1.4);
      setColor(cr, hex(0xff8aa0), face == Expression::Huffy ? 0.7 : 0.45);
      cairo_fill(cr);
    }
  }
  for (double side : {-1.0, 1.0}) {
    // Eye centres sit 4.5 either side of `aside`, on a head centred at (0, −16) with radius 12.
    const double x = side * 4.5 + aside;
    cairo_new_path(cr);
    switch (face) {
      case Expression::Calm:
      case Expression::Serious:
      case Expression::Surprised: {
        const bool wide = face == Expression::Surprised;
        // Surprised gets a larger eye and moves its highlight a little further up and out.
        ellipsePath(cr, x, wide ? -14.5 : -14, wide ? 2.3 : 1.9, wide ? 3.2 : 2.6);
        setColor(cr, darker(look.eyes, 0.2));
        cairo_fill(cr);
        fillCircle(cr, x - (wide ? 0.7 : 0.6), wide ? -15.6 : -15, wide ? 0.9 : 0.8, hex(0xffffff));
        break;
      }
      case Expression::Smile:
        cairo_arc(cr, x, -12.4, 2.2, M_PI * 1.15, M_PI * 1.85);
        strokeInk(cr, 1.0);
        break;
      case Expression::Asleep:
      case Expression::Huffy:
        // The arc lies below a centre raised to −15.2, a downward-bowing closed lid.
        cairo_arc(cr, x, -15.2, 2.3, M_PI * 0.15, M_PI * 0.85);
        strokeInk(cr, 1.0);
        break;
      case Expression::Yawning:
        // The chevron's tip, at x + side × 1.6, points outward, away from the face's middle.
        cairo_move_to(cr, x - side * 2, -16);
        cairo_line_to(cr, x + side * 1.6, -14);
        cairo_line_to(cr, x - side * 2, -12);
        strokeInk(cr, 0.9);
        break;
    }
  }
  cairo_new_path(cr);
  switch (face) {
    case Expression::Calm:
    case Expression::Smile:
      cairo_arc(cr, aside, -10.5, 2.2, M_PI * 0.2, M_PI * 0.8);
      strokeInk(cr, 0.9);
      break;
    case Expression::Serious:
    case Expression::Asleep:
      cairo_move_to(cr, aside - 1.4, -9.4);
      cairo_line_to(cr, aside + 1.4, -9.4);
      strokeInk(cr, 0.8);
      break;
    case Expression::Huffy:
      cairo_move_to(cr, aside - 2, -9.8);
      cairo_curve_to(cr, aside - 0.6, -8.6, aside + 0.8, -8.8, aside + 2, -10.4);
      strokeInk(cr, 0.8);
      break;
    case Expression::Surprised:
    case Expression::Yawning: {
      // Yawning opens the mouth to twice the size of Surprised's.
      const double open = face == Expression::Yawning ? 2.0 : 1.0;
      ellipsePath(cr, aside, -9.2, 1.3 * open, 1.7 * open);
      setColor(cr, hex(0x8a2a3a));
      cairo_fill_preserve(cr);
      strokeInk(cr, 0.7);
      break;
    }
  }
}

}  // namespace

// No range check: `who` must be one of the three enumerators for the index to hit a row of kLooks.
const Look& lookOf(Character who) { return kLooks[static_cast<int>(who)]; }

// Layers back to front: back hair, body, face, then bangs over the forehead; save/restore leaves
// the caller's source, line width and cap as they were.
void drawBust(cairo_t* cr, Character who, Expression expression) {
  const Look& look = lookOf(who);
  cairo_save(cr);
  backHair(cr, who, look);
  body(cr, who, look);
  face(cr, look, expression);
  bangs(cr, who, look);
  cairo_restore(cr);
}

void drawBustHand(cairo_t* cr, Character who, double x, double y) {
  const Look& look = lookOf(who);
  cairo_save(cr);
  // The sleeve from her shoulder out to the elbow and up to the wrist, with a
  // cuff there.
  cairo_new_path(cr);
  // The sleeve is one polyline from a fixed shoulder (150, 238) down to the elbow at (x + 14, y +
  // 96), then up to the wrist at (x + 4, y + 20); with x 170, y 150 the elbow lands at (184, 246)
  // and the wrist at (174, 170).
  cairo_move_to(cr, 150, 238);
  cairo_line_to(cr, x + 14, y + 96);
  cairo_line_to(cr, x + 4, y + 20);
  strokeRimmed(cr, look.dress, 26);
  // The cuff is a short piece of the same line, 8 long, ending at the wrist, stroked in trim over
  // the sleeve.
  cairo_new_path(cr);
  cairo_move_to(cr, x + 5, y + 28);
  cairo_line_to(cr, x + 4, y + 20);
  strokeRimmed(cr, look.trim, 26);
  // A fist closed round what she holds, the thumb over the fingers.
  ellipsePath(cr, x, y, 15, 14);
  shadedShape(cr, kSkin, x, y, 15, 2.5);
  // Two creases at y − 5 and y + 1 on the fist's right side, stroked together by the strokeInk
  // below.
  for (double crease : {-5.0, 1.0}) {
    cairo_move_to(cr, x + 6, y + crease);
    cairo_line_to(cr, x + 13, y + crease + 1);
  }
  strokeInk(cr, 1.6);
  // The thumb goes last so it lies over the fingers, up and to the left of the fist's middle.
  ellipsePath(cr, x - 4, y - 6, 9, 5);
  shadedShape(cr, kSkin, x - 4, y - 6, 9, 2);
  cairo_restore(cr);
}

void drawFigure(cairo_t* cr, Character who, double lean, int frame, Expression face, Arms arms) {
  const Look& look = lookOf(who);
  // frame 0, 1 and 2 give flap −0.18, 0 and 0.18 radians.
  const double flap = (frame - 1) * 0.18;
  cairo_save(cr);
  // The origin moves to the body's middle at (36, 40), so the head's local (0, −16) lands at (36,
  // 24); lean 1 rotates the whole figure by 0.18 rad, about 10°.
  cairo_translate(cr, 36, 40);
  cairo_rotate(cr, lean * 0.18);
  // Wings behind: ice crystals for Chill, crimson petals for Rose.
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    // Mirroring with scale(−1, 1) lets the left wing reuse the right wing's coordinates.
    cairo_scale(cr, side, 1);
    // The wing on the side she leans towards (side × lean > 0) gets 0.15 more, the other 0.05
    // less; at lean 0 both get −0.05.
    cairo_rotate(cr, -0.35 - flap + (side * lean > 0 ? 0.15 : -0.05));
    // Only Chill and Rose have wings; Yurika's figure skips both branches.
    if (who == Character::Chill) {
      for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, -0.5 + i * 0.45);
        cairo_new_path(cr);
        cairo_move_to(cr, 6, -2);
        cairo_line_to(cr, 20 - i * 2, -6);
        cairo_line_to(cr, 32 - i * 4, -2);
        cairo_line_to(cr, 20 - i * 2, 2);
        cairo_close_path(cr);
        // The gradient runs along the blade in its own rotated space, from its root at x 6 to its
        // tip at x 32.
        cairo_pattern_t* g = cairo_pattern_create_linear(6, 0, 32, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.97, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.45, 0.8, 1, 0.8);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        strokeInk(cr, 1.4);
        cairo_restore(cr);
      }
    } else if (who == Character::Rose) {
      for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, -0.55 + i * 0.5);
        ellipsePath(cr, 18, 0, 14 - i * 2, 5.5);
        shadedShape(cr, i == 1 ? look.trim : darker(look.trim, 0.2), 18, 0, 14, 1.5);
        cairo_restore(cr);
      }
    }
    cairo_restore(cr);
  }
  // Hair behind.
  cairo_new_path(cr);
  // Rose's back hair falls to y 22, level with the hem; the others' stops at y 4.
  if (who == Character::Rose) {
    cairo_move_to(cr, -14, -18);
    cairo_curve_to(cr, -20, 0, -16, 16, -10, 22);
    cairo_line_to(cr, 10, 22);
    cairo_curve_to(cr, 16, 16, 20, 0, 14, -18);
  } else {
    cairo_move_to(cr, -14, -18);
    cairo_curve_to(cr, -17, -6, -15, 0, -11, 4);
    cairo_line_to(cr, 11, 4);
    cairo_curve_to(cr, 15, 0, 17, -6, 14, -18);
  }
  cairo_close_path(cr);
  hairFill(cr, darker(look.hair, 0.1), -30, 20);
  strokeInk(cr, 1.6);
  // Dress with a fluttering hem.
  cairo_new_path(cr);
  cairo_move_to(cr, -6, -4);
  cairo_line_to(cr, 6, -4);
  // The hem corners slide right by 0.8 per frame, and the middle of the hem lifts or sags with
  // `frame`.
  cairo_curve_to(cr, 10, 4, 13, 12, 15 + frame * 0.8, 22);
  cairo_curve_to(cr, 8, 24 - frame, -8, 24 + frame - 2, -15 + frame * 0.8, 22);
  cairo_curve_to(cr, -13, 12, -10, 4, -6, -4);
  cairo_close_path(cr);
  shadedShape(cr, look.dress, 0, 8, 16, 1.8);
  cairo_new_path(cr);
  cairo_move_to(cr, -6, -3);
  cairo_line_to(cr, 0, 4);
  cairo_line_to(cr, 6, -3);
  setColor(cr, look.trim);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Arms and legs.
  for (double side : {-1.0, 1.0}) {
    // Arms go from the shoulders at (±6, −2) to figureHand's point; legs are short, thick ink
    // strokes from y 23 to 28 below the hem.
    const auto [handX, handY] = figureHand(arms, side, frame);
    cairo_move_to(cr, side * 6, -2);
    cairo_line_to(cr, handX, handY);
    strokeRimmed(cr, kSkin, 2.4);
    cairo_move_to(cr, side * 4, 23);
    cairo_line_to(cr, side * 4.5, 28);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
  }
  // Head.
  circlePath(cr, 0, -16, 12);
  fillShaded(cr, kSkin, 0, -16, 12);
  strokeInk(cr, 1.6);
  // lean 1 moves the features 1.5 to the right inside the already rotated head.
  figureFace(cr, look, face, lean * 1.5);
  // Fringe.
  cairo_new_path(cr);
  cairo_move_to(cr, -13, -14);
  cairo_curve_to(cr, -15, -32, 15, -32, 13, -14);
  cairo_curve_to(cr, 9, -18, 6, -20, 4, -22);
  cairo_curve_to(cr, 2, -18, -2, -18, -4, -22);
  cairo_curve_to(cr, -6, -20, -9, -18, -13, -14);
  cairo_close_path(cr);
  hairFill(cr, look.hair, -30, -12);
  strokeInk(cr, 1.6);
  // Ornament.
  if (who == Character::Chill) {
    starPath(cr, -8, -25, 6, 5, 2, 0);
    shadedShape(cr, look.accent, -8, -25, 5, 1);
  } else if (who == Character::Rose) {
    circlePath(cr, 9, -25, 4.5);
    shadedShape(cr, look.trim, 9, -25, 4.5, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, -5, -27);
    cairo_line_to(cr, -3, -32);
    cairo_line_to(cr, 0, -28);
    cairo_line_to(cr, 3, -32);
    cairo_line_to(cr, 5, -27);
    cairo_close_path(cr);
    shadedShape(cr, look.accent, 0, -29, 5, 1);
  } else {
    circlePath(cr, 9, -25, 3.5);
    shadedShape(cr, look.accent, 9, -25, 3.5, 1.2);
  }
  cairo_restore(cr);
}

void drawYurikaFromBehind(cairo_t* cr, double lean, int frame) {
  const Look& look = lookOf(Character::Yurika);
  cairo_save(cr);
  // (16, 24) is the middle of the 32 × 48 space; the lean rotation is 0.14 rad per unit, gentler
  // than drawFigure's 0.18.
  cairo_translate(cr, 16, 24);
  cairo_rotate(cr, lean * 0.14);
  // frame 0, 1 and 2 give sway −1, 0 and 1.
  const double sway = (frame - 1) * 1.0;
  // Legs in dark stockings, trailing a little as she flies.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 2.6, 10);
    // The feet trail opposite the lean and move apart in y with sway: the right foot by +0.6 ×
    // sway, the left by −0.6 × sway.
    cairo_line_to(cr, side * 2.8 - lean * 0.8, 19 + (side > 0 ? sway : -sway) * 0.6);
    strokeRimmed(cr, hex(0x262040), 2.2);
  }
  // Dress with a fluttering hem.
  cairo_new_path(cr);
  cairo_move_to(cr, -4.5, -6);
  cairo_line_to(cr, 4.5, -6);
  // The hem corners shift left by `lean` and tilt with sway, one up and one down.
  cairo_curve_to(cr, 7, 0, 9, 5, 10.5 - lean, 11 + sway * 0.5);
  cairo_curve_to(cr, 5, 13.5, -5, 13.5, -10.5 - lean, 11 - sway * 0.5);
  cairo_curve_to(cr, -9, 5, -7, 0, -4.5, -6);
  cairo_close_path(cr);
  shadedShape(cr, look.dress, -2, 0, 12, 1.4);
  cairo_new_path(cr);
  // The hem trim uses the same lean and sway offsets as the hem, 0.9 inside the corners.
  cairo_move_to(cr, -9.6 - lean, 9.5 - sway * 0.5);
  cairo_curve_to(cr, -5, 12, 5, 12, 9.6 - lean, 9.5 + sway * 0.5);
  setColor(cr, look.trim, 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Arms held out to the sides for balance.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 4, -4);
    // Hands rise on one side and drop on the other by side × lean × 1.5; the hand dot (the same
    // value as kSkin) sits just beyond the sleeve's end.
    cairo_line_to(cr, side * 10.5, 1 + side * lean * 1.5);
    strokeRimmed(cr, look.dress, 2.0);
    fillCircle(cr, side * 11, 1.6 + side * lean * 1.5, 1.5, hex(0xffe4d2));
  }
  // Sailor collar across the shoulders.
  cairo_new_path(cr);
  cairo_move_to(cr, -6.5, -7);
  cairo_line_to(cr, 6.5, -7);
  cairo_line_to(cr, 5.5, -0.5);
  cairo_line_to(cr, -5.5, -0.5);
  cairo_close_path(cr);
  shadedShape(cr, look.trim, 0, -4, 7, 1.1);
  // A dress-coloured stripe across the lower part of the collar.
  cairo_new_path(cr);
  cairo_move_to(cr, -5.2, -1.8);
  cairo_line_to(cr, 5.2, -1.8);
  setColor(cr, look.dress);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // The back of her bob, with a shine.
  cairo_new_path(cr);
  cairo_move_to(cr, -7.5, -12);
  cairo_curve_to(cr, -8.5, -23, 8.5, -23, 7.5, -12);
  // The bob's lower edge zigzags in four steps between y −5 and −6.5.
  cairo_curve_to(cr, 8, -8, 6, -5.5, 4, -5);
  cairo_line_to(cr, 2, -6.5);
  cairo_line_to(cr, 0, -5);
  cairo_line_to(cr, -2, -6.5);
  cairo_line_to(cr, -4, -5);
  cairo_curve_to(cr, -6, -5.5, -8, -8, -7.5, -12);
  cairo_close_path(cr);
  hairFill(cr, look.hair, -22, -5);
  strokeInk(cr, 1.3);
  cairo_new_path(cr);
  // Translucent white arc on the upper left of the head.
  cairo_arc(cr, 0, -13, 5.5, M_PI * 1.15, M_PI * 1.6);
  setColor(cr, hex(0xffffff), 0.45);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // Yellow bow at the nape, its tails fluttering.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 0.8, -9);
    // The tail ends move by sway and their control points by half of it, so the tails swing from
    // frame to frame.
    cairo_curve_to(cr, side * 2 + sway * 0.5, -5, side * 1.5 - sway * 0.5, -3, side * 2.5 + sway,
                   -1);
    strokeRimmed(cr, look.accent, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -10);
    cairo_line_to(cr, side * 4.2, -12.5);
    cairo_line_to(cr, side * 4.2, -7.5);
    cairo_close_path(cr);
    shadedShape(cr, look.accent, side * 2.5, -10, 3.5, 0.9);
  }
  // The knot, 20% darker than the bow, goes over both loops.
  fillCircle(cr, 0, -10, 1.3, darker(look.accent, 0.2));
  cairo_restore(cr);
}
