// The option scene. Until the real menu arrives it goes straight back to
// the title.
#pragma once

#include "scenes/scene.h"

class scOption : public Scene {
 public:
  void enter() override {}
  void start() override {}
  void leave() override { nextScene = SCENE_TITLE; }
  void frame() override { finished = true; }
};
