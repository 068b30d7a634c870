// SPDX-License-Identifier: MIT
// Every picture the generator can draw, by the game's path for it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "paint.h"

using Painter = std::function<void(Canvas&)>;

class PictureBook {
 public:
  // `path` as the manifest writes it, e.g. "graphic\sys\title.png".
  void add(const std::string& path, Painter painter);
  const std::map<std::string, Painter>& painters() const { return painters_; }

 private:
  std::map<std::string, Painter> painters_;
};

// stem + number written with at least `digits` digits + suffix.
std::string numbered(const std::string& stem, int number, int digits, const std::string& suffix);

// One function per family of pictures, each adding its painters.
void addFontPictures(PictureBook& book);
void addBulletPictures(PictureBook& book);
void addEnemyPictures(PictureBook& book);
void addPlayerPictures(PictureBook& book);
void addBossPictures(PictureBook& book);
void addEffectPictures(PictureBook& book);
void addPanelPictures(PictureBook& book);
void addScreenPictures(PictureBook& book);
void addStoryPictures(PictureBook& book);
void addEndingPictures(PictureBook& book);
void addBackgroundPictures(PictureBook& book);

PictureBook allPictures();

// Draws one picture onto a new transparent surface of w x h.
cairo_surface_t* renderPicture(const Painter& painter, int w, int h);
