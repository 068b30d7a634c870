// The title scene. Until the real menu arrives it is a plain screen that
// waits for Z to start a game or Escape to quit.
#pragma once

#include "scenes/scene.h"

class scTitle : public Scene {
 public:
  void enter() override {}
  void start() override {}
  void leave() override {}
  void frame() override;
};
