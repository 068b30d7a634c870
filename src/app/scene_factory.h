// The scenes behind the scene codes, each made by the subsystem that owns it.
#pragma once

#include <memory>

class Scene;

std::unique_ptr<Scene> createTitleScene();   // code 0
std::unique_ptr<Scene> createGameScene();    // code 1
std::unique_ptr<Scene> createOptionScene();  // code 2
