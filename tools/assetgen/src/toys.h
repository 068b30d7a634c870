// SPDX-License-Identifier: MIT
// The toy-house enemies as props of other pictures: the toys going home to
// their shelves at the end.
#pragma once

#include "paint.h"

enum class Toy { Bear, Bat, Robot, TeaPot, Top };

// `toy` as its enemy picture draws it, fitted into a size x size square
// centred on (cx, cy) and turned by `angle` (radians).
void drawToy(cairo_t* cr, Toy toy, double cx, double cy, double size, double angle = 0);
