// SPDX-License-Identifier: MIT
#include "picture_book.h"

#include <cstdio>
#include <iostream>

// The map keeps the first painter added for a path; adding the same path again prints it on stderr
// and drops the new painter, so the run still goes on.
void PictureBook::add(const std::string& path, Painter painter) {
  if (!painters_.emplace(path, std::move(painter)).second) {
    std::cerr << "picture drawn twice: " << path << "\n";
  }
}

// "%0*d" takes its width from `digits` and pads with zeros, so ("shot", 7, 3, ".png") gives
// "shot007.png"; a longer number keeps all its digits.
std::string numbered(const std::string& stem, int number, int digits, const std::string& suffix) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", digits, number);
  return stem + buffer + suffix;
}

// Families add in this fixed order, so when two families claim one path, the earlier family's
// painter is the one kept.
PictureBook allPictures() {
  PictureBook book;
  addFontPictures(book);
  addBulletPictures(book);
  addEnemyPictures(book);
  addPlayerPictures(book);
  addBossPictures(book);
  addEffectPictures(book);
  addPanelPictures(book);
  addScreenPictures(book);
  addStoryPictures(book);
  addEndingPictures(book);
  addBackgroundPictures(book);
  return book;
}

// A new ARGB32 image surface starts with every pixel zero (transparent); the flush makes the
// drawing visible in the raw pixel data. The caller owns the returned surface.
cairo_surface_t* renderPicture(const Painter& painter, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  Canvas canvas{cr, w, h};
  painter(canvas);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}
