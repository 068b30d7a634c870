// SPDX-License-Identifier: MIT
// The placeholder scene: it ends before drawing anything and starts a game.
#pragma once

#include "scenes/scene.h"

class scDummy : public Scene {
 public:
  void enter() override {}
  void start() override {}
  void leave() override;
  void frame() override;
  bool presentsFrames() const override { return false; }
};
