// SPDX-License-Identifier: MIT
// The three characters, drawn the same way wherever they appear: Yurika
// (the player, night blue and sky), Chill (the mid-boss, ice and teal) and
// Rose (the boss, crimson, wine and gold).
#pragma once

#include "paint.h"

enum class Character { Yurika, Chill, Rose };
// The first four are the portraits' (stand_*0N.png, N the expression); the
// rest only the ending stills show.
enum class Expression { Calm, Smile, Surprised, Serious, Asleep, Yawning, Huffy };
// What a small figure's arms do: hang down, wave with the right hand (screen
// right), hold something in front of her, or stretch both up.
enum class Arms { Down, Waving, Holding, Stretching };

struct Look {
  Rgb hair;
  Rgb eyes;
  Rgb dress;
  Rgb trim;
  Rgb accent;
};
const Look& lookOf(Character who);

// Bust portrait in a 204 x 309 design space (head centred at x 102, y 118).
void drawBust(cairo_t* cr, Character who, Expression expression);

// Her right arm (screen right) raised before her, bent at the elbow, in the
// bust's design space: the fist's middle at (x, y), a little right of her
// shoulder; the sleeve in her dress colour.
void drawBustHand(cairo_t* cr, Character who, double x, double y);

// Small full figure facing the viewer, in a 72 x 72 design space centred on
// (36, 36), her head at (36, 24). `lean` -1..1 tilts her towards screen
// left/right, `frame` 0..2 flaps wings and hem. Calm is the face she wears in
// play.
void drawFigure(cairo_t* cr, Character who, double lean, int frame,
                Expression face = Expression::Calm, Arms arms = Arms::Down);

// Yurika from behind, flying up the screen, in a 32 x 48 design space.
void drawYurikaFromBehind(cairo_t* cr, double lean, int frame);
