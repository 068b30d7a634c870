// The three characters, drawn the same way wherever they appear: Yurika
// (the player, night blue and sky), Chill (the mid-boss, ice and teal) and
// Rose (the boss, crimson, wine and gold).
#pragma once

#include "paint.h"

enum class Character { Yurika, Chill, Rose };
enum class Expression { Calm, Smile, Surprised, Serious };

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

// Small full figure facing the viewer, in a 72 x 72 design space centred on
// (36, 36). `lean` -1..1 tilts her towards screen left/right, `frame` 0..2
// flaps wings and hem.
void drawFigure(cairo_t* cr, Character who, double lean, int frame);

// Yurika from behind, flying up the screen, in a 32 x 48 design space.
void drawYurikaFromBehind(cairo_t* cr, double lean, int frame);
