// SPDX-License-Identifier: MIT
// Pieces of the toy house shared by several pictures: the night wallpaper,
// a window with the moon, and the game's logo.
#pragma once

#include "paint.h"

// Deep indigo wallpaper with a faint diamond pattern over the rectangle.
void wallpaper(cairo_t* cr, double x, double y, double w, double h);
// A night window: frame, sky, moon and stars. `daylight` 0..1 washes the
// night out towards a morning sky with the sun's glow low in the window.
void nightWindow(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed,
                 double daylight = 0);
// "Quillmere" with its quill, centred on (cx, baseline).
void logo(cairo_t* cr, double cx, double baseline, double size);
// A quill feather from (x, y) pointing along `angle` (radians), `length` long.
void quill(cairo_t* cr, double x, double y, double length, double angle, Rgb vane);
// Vertical darkening towards the bottom, for calm text bands.
void lowerBand(cairo_t* cr, double w, double h, double from, double alpha);
// The lamp hanging from the ceiling on its cord, its shade's lower edge at
// (x, y + 4 * unit), lit with strength `lamp` (0..1).
void hangingLamp(cairo_t* cr, double x, double y, double unit, double lamp);
// The toy room at night: a tall window, a shelf of toys high on the right,
// the floor, and a lamp's glow of strength `lamp` (0..1).
void toyRoomAtNight(cairo_t* cr, double w, double h, double lamp);
// Darkened corners.
void vignette(cairo_t* cr, double w, double h, double alpha);
