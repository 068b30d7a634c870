// SPDX-License-Identifier: MIT
// The sprite of one object on the playfield: its pictures and how they are
// chosen and turned when the object is drawn.
//
// A drawer built with more than one frame expands its path into numbered
// files: "knife_.png" with 3 frames looks up knife_00.png, knife_01.png and
// knife_02.png. The pictures themselves belong to the graphic map; a drawer
// holds only their handles.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class StateHasher;

class ObjectDrawer {
 public:
  ObjectDrawer(const std::string& path, int initialFrameCount, int initialPeriod);
  virtual ~ObjectDrawer();

  // Picture (count / period) mod frameCount, centred at (x, y) and turned by
  // (angle - 0.25) turns: pictures are made pointing down, so an object
  // flying straight down (angle 0.25) is drawn unturned. Changes nothing.
  virtual void drawAt(int x, int y, double angle, int count) const;
  // After a frame in which its object was drawn at (x, y): a drawer whose
  // picture depends on the pictures before moves on here.
  virtual void shown(int x, int y);
  // What the drawer keeps from picture to picture (the checks that drawing
  // changes nothing look at it; the game's fingerprint does not).
  virtual void hashState(StateHasher& hasher) const;

  std::vector<platform::ImageHandle> images;
  int frameCount;
  // Set by every construction: the object pointing at this drawer deletes it.
  bool owned;
  int period;

 protected:
  // The picture shown at `count`, or kNoHandle when there is none.
  platform::ImageHandle pictureAt(int count) const;
};

// The coloured "mini" and "nano" enemy bullets; drawn like any object.
class ColorBulletDrawer : public ObjectDrawer {
 public:
  using ObjectDrawer::ObjectDrawer;
};

// Heart bullets: three pictures, turned along the motion since the last
// picture. A heart is invisible on its first drawn frame, which only shows
// where it is.
class HeartDrawer : public ObjectDrawer {
 public:
  explicit HeartDrawer(const std::string& path);
  void drawAt(int x, int y, double angle, int count) const override;
  void shown(int x, int y) override;
  void hashState(StateHasher& hasher) const override;

  double prevX;
  double prevY;
  bool first;
};

// The boss's star bullets: three pictures spinning a little with every
// picture, each star from its own creation on.
class StarDrawer : public HeartDrawer {
 public:
  explicit StarDrawer(const std::string& path);
  void drawAt(int x, int y, double angle, int count) const override;
  void shown(int x, int y) override;
  void hashState(StateHasher& hasher) const override;

  double spin;  // turns
};

// Rose bullets: the picture is chosen by the bullet's current radius, passed
// in place of the angle; the largest rose shows picture 0.
class RoseDrawer : public ObjectDrawer {
 public:
  using ObjectDrawer::ObjectDrawer;
  void drawAt(int x, int y, double radius, int count) const override;
};

// The large character picture that slides across the screen when the player
// boosts or a boss starts a special phase. It lasts 110 frames: slides in
// from the right, holds at x 320 with a fading ghost, slides out left.
class CutInDrawer : public ObjectDrawer {
 public:
  CutInDrawer(const std::string& path, int initialFrameCount, int initialPeriod);
  // The cut-in is drawn only through drawCutIn.
  void drawAt(int x, int y, double angle, int count) const override;
  void hashState(StateHasher& hasher) const override;

  void startCutIn();
  // Called by the owner's draw every frame, active or not.
  void drawCutIn(double angle, int y) const;
  // After every picture of its owner, active or not.
  void advance();

  int frame;
  bool active;
};

// The player's beam. Its segments are stacked by drawStrip.
class PLaserDrawer : public ObjectDrawer {
 public:
  // Width and height come from the size of the first picture.
  PLaserDrawer(const std::string& path, int initialFrameCount, int initialPeriod);
  void drawAt(int x, int y, double angle, int count) const override;

  // The beam from the player at (px, py) up to the tip at (lx, ly): whole
  // segments stacked upwards from the player, then the lower rows of one
  // picture at the tip. A beam below its player, or a laser picture that
  // could not be loaded (height 0), draws nothing.
  void drawStrip(int px, int py, int lx, int ly, int count) const;

  int width;
  int height;
};
