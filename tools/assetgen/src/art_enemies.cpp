// SPDX-License-Identifier: MIT
// The toy-house enemies, each a silhouette of its own at its hit size:
// spinning tops, bats, tin robots, stuffed bears, fungi, coffee and tea
// things, and toy boxes bulging as if about to burst.
#include <cmath>

#include "picture_book.h"
#include "toys.h"

namespace {

// Draw in a design box of boxW x boxH units, scaled uniformly to fit the canvas
// and centred in it.
void designBox(Canvas& c, double boxW, double boxH) {
  // Fits a boxW x boxH design space into the canvas with one uniform scale, the smaller of the two
  // ratios, so the whole box shows undistorted and is centred along the other axis. For a 64 x 48
  // canvas and a 40 x 40 box, scale = min(1.6, 1.2) = 1.2, so the box becomes 48 x 48 and is
  // shifted 8 right and 0 down. The transform adds to whatever the current matrix already holds
  // and is not undone here, so it stays in force for the rest of the painter.
  const double scale = std::min(c.w / boxW, c.h / boxH);
  cairo_translate(c.cr, (c.w - boxW * scale) / 2, (c.h - boxH * scale) / 2);
  cairo_scale(c.cr, scale, scale);
}

// An ink disc with a small white highlight, 0.38 of the radius, set up and to the left of centre
// so the eye looks glossy.
void eyeDot(cairo_t* cr, double x, double y, double r) {
  fillCircle(cr, x, y, r, kInk);
  cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.38, 0, 2 * M_PI);
  setColor(cr, hex(0xffffff));
  cairo_fill(cr);
}

// The wide halo (2.4 radii at 0.7 strength) goes down first so the solid, lightened core sits on
// top of it.
void glowingEye(cairo_t* cr, double x, double y, double r, Rgb colour) {
  glow(cr, x, y, r * 2.4, colour, 0.7);
  fillCircle(cr, x, y, r, lighter(colour, 0.6));
}

// A spinning top with a painted band and a little face.
void paintTop(Canvas& c, Rgb colour) {
  // Every coordinate below is in this 40 x 40 unit box, whatever the canvas size.
  designBox(c, 40, 40);
  cairo_t* cr = c.cr;
  // Handle.
  roundedRectPath(cr, 17, 2, 6, 10, 2.5);
  shadedShape(cr, hex(0xf2d28a), 20, 6, 5, 1.6);
  // Body: a wide disc tapering to the point below.
  cairo_new_path(cr);
  cairo_move_to(cr, 3, 17);
  cairo_curve_to(cr, 3, 9, 37, 9, 37, 17);
  cairo_curve_to(cr, 37, 23, 26, 30, 20, 38);
  cairo_curve_to(cr, 14, 30, 3, 23, 3, 17);
  cairo_close_path(cr);
  shadedShape(cr, colour, 20, 17, 18, 2.0);
  // Band.
  cairo_new_path(cr);
  cairo_move_to(cr, 4.5, 18);
  cairo_curve_to(cr, 10, 23, 30, 23, 35.5, 18);
  setColor(cr, hex(0xfff2c0), 0.9);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  eyeDot(cr, 15, 14, 1.9);
  eyeDot(cr, 25, 14, 1.9);
}

// A bat with scalloped wings spread wide.
void paintBat(Canvas& c, Rgb colour) {
  // The box is wider than it is tall, so on a square canvas the width sets the scale: on 100 x 100
  // the scale is 100/56 ≈ 1.79, the height becomes about 86, and the bat is centred with about 7
  // units above and below.
  designBox(c, 56, 48);
  cairo_t* cr = c.cr;
  // One outline for both wings: from the body top out along the right wing's upper edge, back
  // along its scalloped lower edge to the notch at (28, 30), then the mirror image on the left.
  cairo_new_path(cr);
  cairo_move_to(cr, 28, 14);
  cairo_curve_to(cr, 38, 8, 48, 6, 55, 12);
  cairo_curve_to(cr, 52, 20, 53, 26, 50, 33);
  cairo_curve_to(cr, 46, 28, 42, 29, 40, 33);
  cairo_curve_to(cr, 37, 28, 33, 29, 31, 34);
  cairo_line_to(cr, 28, 30);
  cairo_line_to(cr, 25, 34);
  cairo_curve_to(cr, 23, 29, 19, 28, 16, 33);
  cairo_curve_to(cr, 14, 29, 10, 28, 6, 33);
  cairo_curve_to(cr, 3, 26, 4, 20, 1, 12);
  cairo_curve_to(cr, 8, 6, 18, 8, 28, 14);
  cairo_close_path(cr);
  shadedShape(cr, darker(colour, 0.15), 28, 14, 28, 2.0);
  // Wing bones.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 28 + side * 4, 17);
    cairo_line_to(cr, 28 + side * 24, 12);
    cairo_move_to(cr, 28 + side * 6, 19);
    cairo_line_to(cr, 28 + side * 12, 31);
    cairo_move_to(cr, 28 + side * 8, 18);
    cairo_line_to(cr, 28 + side * 20, 31);
  }
  setColor(cr, lighter(colour, 0.35), 0.8);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // Body, ears and eyes.
  cairo_new_path(cr);
  cairo_move_to(cr, 21, 10);
  cairo_line_to(cr, 22, 2);
  cairo_line_to(cr, 26, 8);
  cairo_line_to(cr, 30, 8);
  cairo_line_to(cr, 34, 2);
  cairo_line_to(cr, 35, 10);
  cairo_curve_to(cr, 38, 18, 36, 30, 28, 32);
  cairo_curve_to(cr, 20, 30, 18, 18, 21, 10);
  cairo_close_path(cr);
  shadedShape(cr, colour, 28, 16, 12, 2.0);
  glowingEye(cr, 24.5, 15, 2.0, hex(0xffd040));
  glowingEye(cr, 31.5, 15, 2.0, hex(0xffd040));
  // Two small V shapes stroked in white as fangs under the eyes.
  cairo_new_path(cr);
  cairo_move_to(cr, 25, 21);
  cairo_line_to(cr, 26, 23.5);
  cairo_line_to(cr, 27, 21);
  cairo_move_to(cr, 29, 21);
  cairo_line_to(cr, 30, 23.5);
  cairo_line_to(cr, 31, 21);
  setColor(cr, hex(0xffffff));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

// A wind-up tin robot: antenna, visor, boxy body, claw hands.
void paintRobot(Canvas& c, Rgb colour) {
  designBox(c, 40, 44);
  cairo_t* cr = c.cr;
  // Arms.
  for (double side : {-1.0, 1.0}) {
    roundedRectPath(cr, 20 + side * 15 - 3, 20, 6, 12, 2.5);
    shadedShape(cr, darker(colour, 0.2), 20 + side * 15, 24, 6, 1.6);
    circlePath(cr, 20 + side * 15, 34, 3.4);
    shadedShape(cr, hex(0xc8ccd8), 20 + side * 15, 34, 3.4, 1.4);
  }
  // Legs.
  for (double side : {-1.0, 1.0}) {
    roundedRectPath(cr, 20 + side * 6 - 3, 34, 6, 8, 1.5);
    shadedShape(cr, hex(0x8a90a8), 20 + side * 6, 38, 5, 1.5);
  }
  // Body.
  roundedRectPath(cr, 9, 18, 22, 18, 3);
  shadedShape(cr, colour, 20, 26, 14, 2.0);
  // fill_preserve keeps the dial's circle so the same path can be outlined in ink.
  circlePath(cr, 20, 27, 3.3);
  setColor(cr, hex(0xffd84a));
  cairo_fill_preserve(cr);
  strokeInk(cr, 1.2);
  // Head and antenna.
  cairo_move_to(cr, 20, 7);
  cairo_line_to(cr, 20, 3.5);
  strokeInk(cr, 1.6);
  circlePath(cr, 20, 3.2, 2.4);
  shadedShape(cr, hex(0xff5050), 20, 3, 2.4, 1.2);
  roundedRectPath(cr, 10, 6, 20, 13, 4);
  shadedShape(cr, lighter(colour, 0.15), 20, 12, 12, 2.0);
  // The dark visor is filled first; the glowing eyes are then drawn over it.
  roundedRectPath(cr, 12.5, 9.5, 15, 6, 3);
  setColor(cr, hex(0x1a2440));
  cairo_fill(cr);
  glowingEye(cr, 16.5, 12.5, 1.6, hex(0x9cf2ff));
  glowingEye(cr, 23.5, 12.5, 1.6, hex(0x9cf2ff));
}

// A stuffed bear's head and paws, with button eyes and a stitched seam.
void paintBear(Canvas& c, Rgb fur) {
  designBox(c, 40, 40);
  cairo_t* cr = c.cr;
  // Ears first, their inner discs mixed 55% of the way from the fur towards pink; the head painted
  // later covers their lower halves.
  for (double side : {-1.0, 1.0}) {
    circlePath(cr, 20 + side * 11.5, 9.5, 6);
    shadedShape(cr, fur, 20 + side * 11.5, 9.5, 6, 1.8);
    fillCircle(cr, 20 + side * 11.5, 9.5, 3, mix(fur, hex(0xffb0a0), 0.55));
  }
  // Paws below the head.
  for (double side : {-1.0, 1.0}) {
    ellipsePath(cr, 20 + side * 10, 34, 5.5, 4.5);
    shadedShape(cr, fur, 20 + side * 10, 34, 5, 1.6);
  }
  ellipsePath(cr, 20, 21, 15, 14);
  shadedShape(cr, fur, 20, 21, 15, 2.0);
  // Stitched seam down the forehead.
  cairo_move_to(cr, 20, 8);
  cairo_line_to(cr, 20, 15);
  for (double y = 9; y < 15; y += 2.5) {
    cairo_move_to(cr, 18.8, y);
    cairo_line_to(cr, 21.2, y + 0.8);
  }
  setColor(cr, darker(fur, 0.5), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The muzzle is the fur mixed 60% towards cream; the nose and the two-curve mouth go on top of
  // it.
  ellipsePath(cr, 20, 26, 6.5, 5);
  shadedShape(cr, mix(fur, hex(0xfff0dc), 0.6), 20, 26, 6, 1.4);
  ellipsePath(cr, 20, 24, 2.4, 1.7);
  setColor(cr, kInk);
  cairo_fill(cr);
  cairo_move_to(cr, 20, 25.5);
  cairo_line_to(cr, 20, 28);
  cairo_move_to(cr, 17.5, 28.5);
  cairo_curve_to(cr, 18.5, 29.5, 19.5, 29.5, 20, 28);
  cairo_curve_to(cr, 20.5, 29.5, 21.5, 29.5, 22.5, 28.5);
  strokeInk(cr, 0.9);
  // Button eyes with thread crosses.
  for (double side : {-1.0, 1.0}) {
    fillCircle(cr, 20 + side * 6.5, 19, 2.6, hex(0x20182c));
    cairo_move_to(cr, 20 + side * 6.5 - 1, 18);
    cairo_line_to(cr, 20 + side * 6.5 + 1, 20);
    cairo_move_to(cr, 20 + side * 6.5 + 1, 18);
    cairo_line_to(cr, 20 + side * 6.5 - 1, 20);
    setColor(cr, hex(0xe8e0ff), 0.85);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
}

// A mushroom: spotted dome cap over a stubby stem with sleepy eyes.
void paintFungus(Canvas& c, Rgb cap) {
  designBox(c, 40, 40);
  cairo_t* cr = c.cr;
  // The stem is drawn before the cap so the cap's lower edge, near y 21 to 23, overlaps its top;
  // its eyes at y 28 stay below the cap.
  cairo_new_path(cr);
  cairo_move_to(cr, 13, 20);
  cairo_curve_to(cr, 12, 28, 12, 34, 14, 37);
  cairo_line_to(cr, 26, 37);
  cairo_curve_to(cr, 28, 34, 28, 28, 27, 20);
  cairo_close_path(cr);
  shadedShape(cr, hex(0xf4e6c8), 20, 28, 10, 1.8);
  eyeDot(cr, 17, 28, 1.5);
  eyeDot(cr, 23, 28, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 2, 21);
  cairo_curve_to(cr, 2, 6, 12, 2, 20, 2);
  cairo_curve_to(cr, 28, 2, 38, 6, 38, 21);
  cairo_curve_to(cr, 30, 24, 10, 24, 2, 21);
  cairo_close_path(cr);
  shadedShape(cr, cap, 20, 12, 18, 2.0);
  // Each row is x, y and radius; every spot is drawn as an ellipse 0.85 as tall as it is wide.
  const double spots[][3] = {{11, 11, 3.2}, {21, 7, 2.6}, {29, 13, 3.0},
                             {19, 16, 2.0}, {6, 17, 1.6}, {34, 18, 1.6}};
  for (const auto& spot : spots) {
    ellipsePath(cr, spot[0], spot[1], spot[2], spot[2] * 0.85);
    setColor(cr, hex(0xfffaf0), 0.95);
    cairo_fill(cr);
  }
}

// One wisp rising `height` above (x, y), its control points swinging 3 units left then 3 right to
// make a gentle S.
void steam(cairo_t* cr, double x, double y, double height) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - 3, y - height * 0.3, x + 3, y - height * 0.6, x, y - height);
  setColor(cr, hex(0xffffff), 0.55);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// A mug of coffee with a handle on the right.
void paintCoffeeCup(Canvas& c) {
  designBox(c, 40, 40);
  cairo_t* cr = c.cr;
  // The arc from -π/2 to π/2 passes through angle 0, so it is the right half of a ring; it is
  // drawn before the mug so the body hides its ends.
  cairo_new_path(cr);
  cairo_arc(cr, 31, 24, 6, -M_PI / 2, M_PI / 2);
  strokeRimmed(cr, hex(0xf2f0ea), 2.6);
  cairo_new_path(cr);
  cairo_move_to(cr, 7, 14);
  cairo_line_to(cr, 9, 35);
  cairo_curve_to(cr, 14, 38, 24, 38, 29, 35);
  cairo_line_to(cr, 31, 14);
  cairo_close_path(cr);
  shadedShape(cr, hex(0xf2f0ea), 19, 24, 14, 2.0);
  // A red band across the middle of the mug, then the dark coffee surface filling the rim ellipse.
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 25);
  cairo_line_to(cr, 30, 25);
  setColor(cr, hex(0xc04030));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  ellipsePath(cr, 19, 14, 12, 3.6);
  setColor(cr, hex(0x4a2a1a));
  cairo_fill_preserve(cr);
  strokeInk(cr, 1.6);
  steam(cr, 15, 9, 8);
  steam(cr, 22, 10, 9);
}

// A tall coffee pot with a long spout and a lid knob.
void paintCoffeePot(Canvas& c) {
  designBox(c, 44, 44);
  cairo_t* cr = c.cr;
  // Spout.
  cairo_new_path(cr);
  cairo_move_to(cr, 12, 30);
  cairo_curve_to(cr, 6, 24, 5, 16, 2, 11);
  cairo_line_to(cr, 6, 10);
  cairo_curve_to(cr, 9, 16, 12, 22, 15, 24);
  cairo_close_path(cr);
  shadedShape(cr, hex(0x8a2a3a), 8, 20, 8, 1.6);
  // Handle.
  cairo_new_path(cr);
  cairo_move_to(cr, 32, 14);
  cairo_curve_to(cr, 42, 14, 42, 32, 32, 34);
  strokeRimmed(cr, hex(0x3a2418), 2.6);
  // Body.
  cairo_new_path(cr);
  cairo_move_to(cr, 15, 9);
  cairo_line_to(cr, 29, 9);
  cairo_curve_to(cr, 34, 22, 36, 34, 33, 41);
  cairo_line_to(cr, 11, 41);
  cairo_curve_to(cr, 8, 34, 10, 22, 15, 9);
  cairo_close_path(cr);
  shadedShape(cr, hex(0xa8324a), 22, 26, 16, 2.0);
  // A gold band near the foot, then the lid ellipse and its gold knob drawn on top.
  cairo_move_to(cr, 11, 34);
  cairo_line_to(cr, 33, 34);
  setColor(cr, hex(0xf0c040));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  ellipsePath(cr, 22, 9, 8, 2.6);
  shadedShape(cr, hex(0xc8c8d8), 22, 9, 8, 1.6);
  circlePath(cr, 22, 5.5, 2.6);
  shadedShape(cr, hex(0xf0c040), 22, 5.5, 2.6, 1.4);
}

// A teacup on its saucer, painted with a band of pink.
void paintTeaCup(Canvas& c) {
  designBox(c, 40, 40);
  cairo_t* cr = c.cr;
  // Saucer, then handle, then cup, so each later shape covers the joins of the earlier ones.
  ellipsePath(cr, 20, 32, 17, 5);
  shadedShape(cr, hex(0xfff4f8), 20, 32, 17, 1.8);
  cairo_new_path(cr);
  cairo_arc(cr, 31, 21, 4.5, -M_PI / 2, M_PI / 2);
  strokeRimmed(cr, hex(0xfff4f8), 2.2);
  cairo_new_path(cr);
  cairo_move_to(cr, 6, 15);
  cairo_curve_to(cr, 6, 26, 12, 32, 20, 32);
  cairo_curve_to(cr, 28, 32, 34, 26, 34, 15);
  cairo_close_path(cr);
  shadedShape(cr, hex(0xfff4f8), 20, 22, 15, 2.0);
  cairo_new_path(cr);
  cairo_move_to(cr, 7, 21);
  cairo_curve_to(cr, 12, 24, 28, 24, 33, 21);
  setColor(cr, hex(0xf07aa8));
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  ellipsePath(cr, 20, 15, 14, 3.6);
  setColor(cr, hex(0xc87a3a));
  cairo_fill_preserve(cr);
  strokeInk(cr, 1.6);
  steam(cr, 17, 10, 7);
  steam(cr, 23, 11, 8);
}

// A round teapot: spout to the left, handle to the right, knobbed lid.
void paintTeaPot(Canvas& c) {
  designBox(c, 44, 44);
  cairo_t* cr = c.cr;
  const Rgb china = hex(0xf4d8ec);
  cairo_new_path(cr);
  cairo_move_to(cr, 11, 30);
  cairo_curve_to(cr, 6, 28, 4, 20, 1, 16);
  cairo_line_to(cr, 5, 15);
  cairo_curve_to(cr, 8, 19, 10, 23, 13, 24);
  cairo_close_path(cr);
  shadedShape(cr, china, 7, 22, 8, 1.6);
  cairo_new_path(cr);
  cairo_move_to(cr, 33, 18);
  cairo_curve_to(cr, 44, 16, 44, 34, 33, 33);
  strokeRimmed(cr, china, 2.6);
  ellipsePath(cr, 22, 27, 14, 12);
  shadedShape(cr, china, 22, 27, 14, 2.0);
  // Painted flowers.
  for (const auto& at : {std::pair{17.0, 28.0}, std::pair{27.0, 30.0}, std::pair{22.0, 22.0}}) {
    starPath(cr, at.first, at.second, 5, 2.6, 1.4, 0);
    setColor(cr, hex(0xd84a88));
    cairo_fill(cr);
    fillCircle(cr, at.first, at.second, 0.8, hex(0xffe070));
  }
  ellipsePath(cr, 22, 15.5, 9, 3);
  shadedShape(cr, china, 22, 15.5, 9, 1.6);
  circlePath(cr, 22, 11.5, 2.8);
  shadedShape(cr, hex(0xd84a88), 22, 11.5, 2.8, 1.4);
}

// Chooses both the decoration drawn on a toy box and, through paintToyBox, its trim colour.
enum class BoxPattern { Ribbon, Dots, Stars, Stripes };

// A toy box bulging at the seams, lid askew, light leaking from inside.
void paintToyBox(Canvas& c, Rgb colour, BoxPattern pattern) {
  designBox(c, 52, 52);
  cairo_t* cr = c.cr;
  // The light from inside is drawn first; the body painted next covers its lower half, leaving it
  // spilling out under the lid.
  glow(cr, 26, 17, 18, hex(0xfff0a0), 0.8);
  // Body with bulging sides.
  auto bodyPath = [cr] {
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 19);
    cairo_curve_to(cr, 18, 21, 34, 21, 45, 19);
    cairo_curve_to(cr, 49, 28, 49, 40, 45, 49);
    cairo_curve_to(cr, 34, 51, 18, 51, 7, 49);
    cairo_curve_to(cr, 3, 40, 3, 28, 7, 19);
    cairo_close_path(cr);
  };
  bodyPath();
  // The save pairs with the restore further down, which removes the clip, so the pattern stays
  // inside the body while the outline, strain marks and lid can reach beyond it.
  cairo_save(cr);
  fillShaded(cr, colour, 26, 33, 24);
  cairo_clip(cr);
  // Ribbon and Stripes get gold trim and Dots and Stars get cream; the same trim colours the lid's
  // knob.
  const Rgb trim = pattern == BoxPattern::Ribbon || pattern == BoxPattern::Stripes ? hex(0xffd84a)
                                                                                   : hex(0xfff6e8);
  setColor(cr, trim, 0.95);
  if (pattern == BoxPattern::Ribbon) {
    cairo_rectangle(cr, 22, 18, 8, 34);
    cairo_fill(cr);
  } else if (pattern == BoxPattern::Stripes) {
    // Slanted bands start at x = -10 so the left edge is covered too; x runs -10 to 50, giving
    // seven parallelograms, and the clip trims whatever falls outside the body.
    for (double x = -10; x < 52; x += 10) {
      cairo_move_to(cr, x, 52);
      cairo_line_to(cr, x + 14, 18);
      cairo_line_to(cr, x + 18, 18);
      cairo_line_to(cr, x + 4, 52);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
  } else if (pattern == BoxPattern::Dots) {
    // Three rows of four dots, every odd row shifted 5.5 right; each new sub-path keeps the arcs
    // from being joined by lines, so a single fill paints all twelve.
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 4; ++col) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 10 + col * 11 + (row % 2) * 5.5, 26 + row * 9, 2.2, 0, 2 * M_PI);
      }
    }
    cairo_fill(cr);
  } else {
    starPath(cr, 26, 35, 5, 9, 4, 0);
    cairo_fill(cr);
    starPath(cr, 12, 27, 5, 3.5, 1.6, 0.1);
    cairo_fill(cr);
    starPath(cr, 41, 43, 5, 3.5, 1.6, 0.05);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  bodyPath();
  strokeInk(cr, 2.2);
  // Strain marks at the corners.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 26 + side * 23, 24);
    cairo_line_to(cr, 26 + side * 25.5, 22);
    cairo_move_to(cr, 26 + side * 23.5, 30);
    cairo_line_to(cr, 26 + side * 26, 30);
  }
  setColor(cr, hex(0xffffff), 0.85);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Lid, tipped up on one side.
  cairo_save(cr);
  cairo_translate(cr, 26, 14);
  cairo_rotate(cr, -0.16);
  roundedRectPath(cr, -22, -6, 44, 9, 2.5);
  shadedShape(cr, lighter(colour, 0.12), 0, -2, 22, 2.2);
  roundedRectPath(cr, -4, -9, 8, 4, 1.5);
  shadedShape(cr, trim, 0, -7, 4, 1.4);
  cairo_restore(cr);
}

}  // namespace

// Maps the painters' 100 x 100 canvas onto a size x size square centred on (cx, cy) and turned by
// `angle` about that centre: translate to the centre, rotate, step back half the size, then scale
// by size/100. For size 50 the scale is 0.5 and the square spans 25 units either side of the
// centre. Each painter's designBox then fits its own box inside those 100 units. The save and
// restore return the caller's transform and drawing state untouched.
void drawToy(cairo_t* cr, Toy toy, double cx, double cy, double size, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_translate(cr, -size / 2, -size / 2);
  cairo_scale(cr, size / 100, size / 100);
  Canvas c{cr, 100, 100};
  switch (toy) {
    case Toy::Bear:
      paintBear(c, hex(0xa86a3e));
      break;
    case Toy::Bat:
      paintBat(c, hex(0x7a4a9c));
      break;
    case Toy::Robot:
      paintRobot(c, hex(0x4a7ee6));
      break;
    case Toy::TeaPot:
      paintTeaPot(c);
      break;
    case Toy::Top:
      paintTop(c, hex(0x46c86a));
      break;
  }
  cairo_restore(cr);
}

// Registers one picture per enemy file under graphic\mob\, each with the painter and colour that
// draws it; the cup and pot painters take no colour, so they are passed as they are.
void addEnemyPictures(PictureBook& book) {
  const std::string mob = "graphic\\mob\\";
  book.add(mob + "mob1_green.png", [](Canvas& c) { paintTop(c, hex(0x46c86a)); });
  book.add(mob + "mob1_violet.png", [](Canvas& c) { paintTop(c, hex(0xa05ee6)); });
  // The large and small bats share one painter; only their names and colours differ here.
  const struct {
    const char* name;
    Rgb colour;
  } bats[] = {{"mob2_bat_large", hex(0x7a4a9c)},
              {"mob2_bat_large_green", hex(0x3e9a58)},
              {"mob2_bat_small", hex(0x7a4a9c)},
              {"mob2_bat_small_blue", hex(0x4064c8)}};
  for (const auto& bat : bats) {
    // The colour is copied into the painter by value so it does not depend on the local array once
    // this function returns.
    const Rgb colour = bat.colour;
    book.add(mob + bat.name + ".png", [colour](Canvas& c) { paintBat(c, colour); });
  }
  book.add(mob + "mob3_robot_blue.png", [](Canvas& c) { paintRobot(c, hex(0x4a7ee6)); });
  book.add(mob + "mob3_robot_green.png", [](Canvas& c) { paintRobot(c, hex(0x3cae6a)); });
  book.add(mob + "mob4_stfbear_brown.png", [](Canvas& c) { paintBear(c, hex(0xa86a3e)); });
  book.add(mob + "mob4_stfbear_white.png", [](Canvas& c) { paintBear(c, hex(0xeeeae2)); });
  book.add(mob + "mob5_fungi_green.png", [](Canvas& c) { paintFungus(c, hex(0x48c05a)); });
  book.add(mob + "mob5_fungi_red.png", [](Canvas& c) { paintFungus(c, hex(0xe0403a)); });
  book.add(mob + "mob6_coffeecup.png", paintCoffeeCup);
  book.add(mob + "mob6_coffeepot.png", paintCoffeePot);
  book.add(mob + "mob7_teacup.png", paintTeaCup);
  book.add(mob + "mob7_teapot.png", paintTeaPot);
  book.add(mob + "Toybox_red.png",
           [](Canvas& c) { paintToyBox(c, hex(0xd83a3a), BoxPattern::Ribbon); });
  book.add(mob + "Toybox_red02.png",
           [](Canvas& c) { paintToyBox(c, hex(0xd83a3a), BoxPattern::Dots); });
  book.add(mob + "Toybox_blue.png",
           [](Canvas& c) { paintToyBox(c, hex(0x3a6ad8), BoxPattern::Stars); });
  book.add(mob + "Toybox_blue02.png",
           [](Canvas& c) { paintToyBox(c, hex(0x3a6ad8), BoxPattern::Stripes); });
}
